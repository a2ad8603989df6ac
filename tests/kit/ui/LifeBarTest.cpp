/*
 * Tests a fighter's life bar: a main fill that jumps to the new value, a second fill that trails
 * behind it, and a bar that follows its target and fades out. The fixture wires the images, the
 * opacity group and the target by hand before the first frame.
 */
#include "kit/ui/LifeBar.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

class LifeBarTest : public testing::Test {
protected:
  LifeBarTest() {
    bar.img_LifeBar = &rt.CreateObject("Life", &barObject).AddComponent<engine::Image>();
    bar.img_BuffBar = &rt.CreateObject("Buff", &barObject).AddComponent<engine::Image>();
    bar.cgp = &barObject.AddComponent<engine::OpacityGroup>();
    bar.trackTarget = &fighter.GetTransform();
  }
  float Buff() const { return bar.img_BuffBar->FillAmount(); }

  engine::Runtime rt;
  engine::SceneObject& fighter = rt.CreateObject("Fighter");
  engine::SceneObject& barObject = rt.CreateObject("Bar");
  LifeBar& bar = barObject.AddComponent<LifeBar>();
};

TEST_F(LifeBarTest, TheTrailingFillFollowsFromWhereverItIsWhenANewValueArrives) {
  // Set to 0.2 beforehand so that the reset to full on the first frame can be seen.
  bar.img_LifeBar->SetFillAmount(0.2f);
  rt.Step();
  EXPECT_EQ(bar.img_LifeBar->FillAmount(), 1.0f) << "full on the first frame";

  bar.SetLifeBar(0.6f);
  EXPECT_EQ(bar.img_LifeBar->FillAmount(), 0.6f) << "the main fill drops at once";
  rt.StepSeconds(0.25);
  EXPECT_NEAR(Buff(), 0.8f, 0.04f) << "about halfway from 1 to 0.6";
  const float from = Buff();

  bar.SetLifeBar(0.3f);
  EXPECT_EQ(bar.img_LifeBar->FillAmount(), 0.3f);
  rt.StepSeconds(0.25);
  // The new run starts from the value reached, not from 1 or 0.6: from about 0.8, half of the way
  // to 0.3 is about 0.55.
  EXPECT_NEAR(Buff(), from + (0.3f - from) * 0.5f, 0.04f) << "a fresh linear half-second from where it was";
  rt.StepSeconds(0.3);
  EXPECT_NEAR(Buff(), 0.3f, 1e-4f);
}

TEST_F(LifeBarTest, TheBarFollowsItsTargetAndFadesOut) {
  fighter.GetTransform().SetPosition({1, 0, 4});
  rt.Step();
  // The bar stands 2 units above its target, so a fighter at y = 0 puts it at y = 2.
  EXPECT_EQ(barObject.GetTransform().Position(), engine::Vector3(1, 2, 4));
  bar.isTrack = false;
  fighter.GetTransform().SetPosition({5, 0, 0});
  rt.Step();
  EXPECT_EQ(barObject.GetTransform().Position(), engine::Vector3(1, 2, 4));
  bar.Fadeout(0.5f);
  rt.StepSeconds(0.6);
  EXPECT_EQ(bar.cgp->Alpha(), 0.0f);
}

}  // namespace
