/*
 * Checks which scale tweens TransfromAnimation starts when its object is enabled: a short bump for
 * DoorAnim, endless breathing for ScaleAnim, and nothing for an unknown key or with playOnEnable
 * off. Counting the tweens kills them, so a test counts only after the checks that need them
 * running.
 */
#include "kit/tools/TransfromAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

using Scripts::KestGameKit::Tools::TransfromAnimation;

namespace {

class TransfromAnimationTest : public testing::Test {
protected:
  TransfromAnimation& Make(bool playOnEnable, const std::string& key) {
    engine::SceneObject& o = rt.CreateObject("Door");
    // Both fields must be set before the object is enabled, since enabling is what reads them.
    o.SetActive(false);
    auto& anim = o.AddComponent<TransfromAnimation>();
    anim.playOnEnable = playOnEnable;
    anim.animKey = key;
    o.SetActive(true);
    return anim;
  }
  static void Reenable(TransfromAnimation& anim) {
    anim.GameObject().SetActive(false);
    anim.GameObject().SetActive(true);
  }
  // How many tweens move the object's scale; kills them to count them.
  static int TweensOn(TransfromAnimation& anim) { return engine::tween::Kill(anim.Mransform()); }

  engine::Runtime rt;
};

TEST_F(TransfromAnimationTest, OnlyAKnownKeyWithPlayOnEnablePlaysAnything) {
  struct Case {
    bool playOnEnable;
    const char* key;
    int tweens;
  };
  // Keys are matched with their case, so doorAnim plays nothing although DoorAnim does.
  const Case cases[] = {{false, "DoorAnim", 0}, {false, "ScaleAnim", 0}, {true, "doorAnim", 0},
                        {true, "", 0},          {true, "DoorAnim", 1},   {true, "ScaleAnim", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.playOnEnable ? " on enable" : " off"));
    TransfromAnimation& anim = Make(c.playOnEnable, c.key);
    rt.StepFrames(3);
    EXPECT_EQ(TweensOn(anim), c.tweens);
  }
}

TEST_F(TransfromAnimationTest, TheDoorBumpsOutAndBackInAFifthOfASecond) {
  TransfromAnimation& anim = Make(true, "DoorAnim");
  rt.StepSeconds(0.1);
  // At 0.1 s the bump is halfway through its 0.2 s and at its largest, with y stretched more than
  // x.
  const engine::Vector3 peak = anim.Mransform().LocalScale();
  EXPECT_NEAR(peak.y, 1.3f, 0.02f);
  EXPECT_NEAR(peak.x, 1.1f, 0.01f);
  rt.StepSeconds(0.15);
  EXPECT_EQ(anim.Mransform().LocalScale(), engine::Vector3(1.0f));
  EXPECT_EQ(TweensOn(anim), 0) << "the bump is over";
  EXPECT_FALSE(anim.CurrentTween().IsActive()) << "a bump is not kept";
}

TEST_F(TransfromAnimationTest, ReenablingKeepsOneBreathingTweenButLetsADoorBumpFinish) {
  TransfromAnimation& breath = Make(true, "ScaleAnim");
  rt.StepSeconds(3.0);
  EXPECT_TRUE(breath.CurrentTween().IsActive()) << "it loops without end";
  // Enabling twice more would leave three tweens if the old one were not replaced each time.
  Reenable(breath);
  Reenable(breath);
  rt.Step();
  EXPECT_EQ(TweensOn(breath), 1);

  TransfromAnimation& door = Make(true, "DoorAnim");
  rt.Step();
  // The first bump is one frame old and is not stopped, so a second runs beside it.
  Reenable(door);
  rt.Step();
  EXPECT_EQ(TweensOn(door), 2);
}

}  // namespace
