/*
 * Checks the label and the two fills of an AttributeBar: InitBar lays out all three from the base
 * value, and ChangeAttribute shows a bonus in the text at once and moves the dynamic fill over
 * time.
 */
#include "kit/ui/AttributeBar.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Tumblebout::AttributeBar;

namespace {

class AttributeBarTest : public testing::Test {
protected:
  AttributeBarTest() {
    bar.stableBar = &rt.CreateObject("Stable", &barObject).AddComponent<engine::Image>();
    bar.dynamicBar = &rt.CreateObject("Dynamic", &barObject).AddComponent<engine::Image>();
    bar.text = &rt.CreateObject("Text", &barObject).AddComponent<engine::TextLabel>();
  }

  // The order of these members matters: rt has to exist before it creates barObject, and bar is
  // added to that object.
  engine::Runtime rt;
  engine::SceneObject& barObject = rt.CreateObject("Bar");
  AttributeBar& bar = barObject.AddComponent<AttributeBar>();
};

TEST_F(AttributeBarTest, TheNumberIsTheFloorOfTheBaseWithTheBonusInGreen) {
  struct Case {
    float base, bonus;
    const char* text;
  };
  // The base is floored, not cut, so -0.5 gives -1. A bonus of 0 leaves the green part out, but
  // 0.4 still shows as +0. The value 1e20 is written out in full, beyond what a 64-bit integer
  // holds.
  for (const Case& c : {Case{25.9f, 0.0f, "25"}, Case{25.9f, 7.5f, "25<color=green>+7</color>"},
                        Case{-0.5f, 0.0f, "-1"}, Case{10.0f, 0.4f, "10<color=green>+0</color>"},
                        Case{-0.0f, 0.0f, "0"}, Case{1e20f, 0.0f, "100000002004087734272"}}) {
    bar.currentValue = c.base;
    bar.curDValue = c.bonus;
    bar.InitBar();
    EXPECT_EQ(bar.text->Text(), c.text) << c.base << " + " << c.bonus;
  }
}

TEST_F(AttributeBarTest, ABonusTweensOnlyTheDynamicFill) {
  bar.curDValue = 0.0f;
  bar.InitBar(40.0f);
  EXPECT_FLOAT_EQ(bar.stableBar->FillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(bar.dynamicBar->FillAmount(), 0.4f);
  bar.ChangeAttribute(30.0f);
  EXPECT_EQ(bar.text->Text(), "40<color=green>+30</color>");
  // Called before any frame has passed, so the fill must end at (40 + 20) / 100 = 0.6 and not at
  // the 0.7 of the first bonus.
  bar.ChangeAttribute(20.0f);
  rt.StepSeconds(0.3);
  EXPECT_NEAR(bar.dynamicBar->FillAmount(), 0.6f, 1e-4f) << "the last bonus wins";
  EXPECT_FLOAT_EQ(bar.stableBar->FillAmount(), 0.4f);
  EXPECT_EQ(bar.curDValue, 20.0f);
}

}  // namespace
