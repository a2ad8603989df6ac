#include "game/BattleFeel.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

// A camera looking down +z from the origin with the feel on it, and a canvas for the numbers.
class BattleFeelTest : public testing::Test {
protected:
  BattleFeelTest() {
    engine::SceneObject& ui = rt.CreateObject("UIRoot");
    ui.AddComponent<engine::RectTransform>();
    canvas = &ui.AddComponent<engine::Canvas>();
    engine::SceneObject& cameraObject = rt.CreateObject("BattleCamera");
    cameraObject.AddComponent<engine::Camera>();
    feel = &cameraObject.AddComponent<BattleFeel>();
  }
  ~BattleFeelTest() override { engine::Time::SetTimeScale(1.0f); }

  engine::Runtime rt;
  engine::Canvas* canvas = nullptr;
  BattleFeel* feel = nullptr;
};

TEST_F(BattleFeelTest, AHarderBlowHoldsTimeLongerAndTimeComesBackByTheRealClock) {
  const struct {
    float damage;
    float held;
  } cases[] = {{0.0f, 0.035f}, {15.0f, 0.08f}, {1000.0f, 0.14f}};
  for (const auto& c : cases) {
    feel->OnFighterStruck(c.damage, {0.0f, 0.0f, 5.0f}, false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), feel->hitStopScale) << c.damage;
    EXPECT_NEAR(feel->hitStopLeft, c.held, 1e-4f) << c.damage;
    rt.StepSeconds(c.held + 0.05);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << c.damage;
  }
}

TEST_F(BattleFeelTest, TheKnockOutAndOthersSlowMotionAreNotTouchedButStillShake) {
  feel->OnFighterStruck(40.0f, {0.0f, 0.0f, 5.0f}, true);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the kill brings its own slow motion";
  EXPECT_FLOAT_EQ(feel->shakeAmount, feel->knockOutShake);

  engine::Time::SetTimeScale(0.3f);
  feel->OnFighterStruck(15.0f, {0.0f, 0.0f, 5.0f}, false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);

  // A hit-stop overtaken by someone else's slow motion leaves it in place when it ends.
  engine::Time::SetTimeScale(1.0f);
  feel->OnFighterStruck(15.0f, {0.0f, 0.0f, 5.0f}, false);
  engine::Time::SetTimeScale(0.3f);
  rt.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
}

TEST_F(BattleFeelTest, ADamageNumberRisesFromTheHitPointFadesAndIsGone) {
  feel->OnFighterStruck(15.4f, {0.0f, 0.0f, 5.0f}, false);
  ASSERT_EQ(canvas->GameObject().ChildCount(), 1u);
  engine::SceneObject& number = *canvas->GameObject().Child(0);
  auto* label = number.GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "-15");
  const engine::Vector3 hit = feel->GetComponent<engine::Camera>()->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
  auto* rect = number.GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rect->AnchoredPosition().x, hit.x, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, hit.y, 1e-3f);

  rt.StepSeconds(feel->numberSeconds * 0.5);
  EXPECT_GT(rect->AnchoredPosition().y, hit.y + feel->numberRise * 0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().x, hit.x, 1e-3f);
  rt.StepSeconds(feel->numberSeconds * 0.6);
  EXPECT_EQ(canvas->GameObject().ChildCount(), 0u);
  EXPECT_EQ(feel->numbersShown, 1);
}

}  // namespace
