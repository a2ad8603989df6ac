/*
 * Exercises the three kinds of RegularMovingBody: a bullet that flies a fixed distance, a pendulum
 * that swings between two angles and an endless spin. Body returns a mover that waits for
 * StartMoving, so each test can set its parameters first and then step the runtime. Pendulum and
 * spin run on sequences, which the pause and stop calls act on, whereas a bullet is not affected
 * by them.
 */
#include "kit/tools/RegularMovingBody.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Tools::RegularMovingBody;
using Scripts::KestGameKit::Tools::RegularMovingType;

namespace {

class RegularMovingBodyTest : public testing::Test {
protected:
  RegularMovingBody& Body(RegularMovingType type) {
    engine::SceneObject& o = rt.CreateObject("Mover");
    auto& body = o.AddComponent<RegularMovingBody>();
    body.type = type;
    // Without this the body could begin on its own before the test has set its direction or
    // angles.
    body.isAutoStart = false;
    return body;
  }
  /// The local z angle in -180..180.
  static float AngleZ(RegularMovingBody& b) {
    // An angle read as 320 gives (320 + 180) mod 360 = 140, and minus 180 that is -40. fmod keeps
    // the sign of its input, hence the extra 360 for a negative remainder below.
    float z = std::fmod(b.GetTransform().LocalEulerAngles().z + 180.0f, 360.0f);
    return (z < 0.0f ? z + 360.0f : z) - 180.0f;
  }

  engine::Runtime rt;
};

MATCHER_P(Near3, expected, "") { return glm::length(arg - expected) < 0.05f; }

TEST_F(RegularMovingBodyTest, ABulletFliesExactlyItsDistanceThenHidesAndReportsOnce) {
  RegularMovingBody& bullet = Body(RegularMovingType::Bullet);
  int ends = 0;
  bullet.OnAttachMaxDistance.Subscribe([&] { ++ends; });
  bullet.dir = {0.0f, 0.0f, 1.0f};
  // The second round shows that a used bullet can fly again. The first flight left it hidden at
  // its end point, so position and active state are restored before StartMoving.
  for (int flight = 0; flight < 2; ++flight) {
    SCOPED_TRACE(flight);
    bullet.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    bullet.GameObject().SetActive(true);
    bullet.StartMoving();
    rt.StepFrames(30);
    EXPECT_THAT(bullet.GetTransform().Position(), Near3(engine::Vector3(1.0f, 0.0f, 3.0f)));
    rt.StepFrames(40);
    // It covers 3 units in 30 frames and so needs about 60 for the full 6. The equality is exact
    // because the last step must land on the end point instead of passing it.
    EXPECT_EQ(bullet.GetTransform().Position(), engine::Vector3(1.0f, 0.0f, 6.0f));
    EXPECT_FALSE(bullet.GameObject().ActiveSelf());
    EXPECT_EQ(ends, flight + 1);
    bullet.ResetMovingParameter();
    EXPECT_FALSE(bullet.isMoving);
  }
}

TEST_F(RegularMovingBodyTest, TheSequenceControlsDoNotStopAFlight) {
  RegularMovingBody& bullet = Body(RegularMovingType::Bullet);
  bullet.dir = {1.0f, 0.0f, 0.0f};
  bullet.StartMoving();
  bullet.PauseMoving();
  bullet.StopMoving();
  rt.StepFrames(10);
  EXPECT_GT(bullet.GetTransform().Position().x, 0.9f);
}

TEST_F(RegularMovingBodyTest, APendulumTurnsToItsMinimumFirstThenSwingsAndRestsForever) {
  RegularMovingBody& p = Body(RegularMovingType::Pendulum);
  p.eulerMin = {0.0f, 0.0f, -40.0f};
  p.eulerMax = {0.0f, 0.0f, 40.0f};
  p.eulerDuration = 1.0f;
  p.stayTime = 0.5f;
  // The body starts at 0 and reaches -40 in half of eulerDuration, so a quarter of a second gives
  // -20.
  p.StartMoving();
  rt.StepSeconds(0.25);
  // Tweens start on the frame after they are made, so the marks allow a few frames of lag.
  EXPECT_NEAR(AngleZ(p), -20.0f, 3.0f) << "half way to the minimum";
  struct Mark {
    double at;  // seconds since the start
    float z;
  };
  // Lead-in 0.5 s, swing 1 s, rest 0.5 s, swing back 1 s, rest 0.5 s, and again.
  const Mark marks[] = {{0.5, -40.0f}, {1.0, 0.0f}, {1.5, 40.0f}, {1.9, 40.0f}, {2.5, 0.0f}, {3.4, -40.0f}, {4.0, 0.0f}};
  double now = 0.25;
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.at);
    // Marks are absolute times, so the runtime is stepped by the difference from the last one.
    rt.StepSeconds(m.at - now);
    now = m.at;
    EXPECT_NEAR(AngleZ(p), m.z, 3.0f);
  }
}

TEST_F(RegularMovingBodyTest, APauseDuringThePendulumsFirstTurnHoldsItUntilResumed) {
  RegularMovingBody& p = Body(RegularMovingType::Pendulum);
  p.eulerMin = {0.0f, 0.0f, -40.0f};
  p.eulerMax = {0.0f, 0.0f, 40.0f};
  // eulerDuration and stayTime are not set here, so the timings below rest on the body's defaults.
  p.StartMoving();
  rt.StepSeconds(0.25);
  p.PauseMoving();
  const float held = AngleZ(p);
  rt.StepSeconds(1.5);
  EXPECT_NEAR(AngleZ(p), held, 0.01f) << "neither the first turn nor the swing moves while paused";
  p.UnPauseMoving();
  // The first turn had used 0.25 of its 0.5 seconds before the pause, so the remaining 0.25 takes
  // it to -40.
  rt.StepSeconds(0.25);
  EXPECT_NEAR(AngleZ(p), -40.0f, 3.0f) << "the first turn carries on where it was held";
  rt.StepSeconds(1.1);
  EXPECT_NEAR(AngleZ(p), 40.0f, 3.0f) << "then the swing";
}

TEST_F(RegularMovingBodyTest, ASpinTurnsOnceARoundPerDurationAndRestartingLeavesOneSequence) {
  RegularMovingBody& spin = Body(RegularMovingType::Rotate);
  // The length of 2 must not matter: the vector gives the axis, and rotateDuration alone sets the
  // speed.
  spin.rotateDir = {0.0f, 2.0f, 0.0f};
  spin.rotateDuration = 4.0f;
  spin.StartMoving();
  // The handle to the first sequence is kept to show that a second start ends it instead of
  // letting two turns add up.
  auto first = spin.CurrentMoving();
  spin.StartMoving();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(spin.CurrentMoving().IsActive());
  rt.StepSeconds(1.0);
  EXPECT_THAT(spin.GetTransform().Forward(), Near3(engine::Vector3(1.0f, 0.0f, 0.0f))) << "a quarter turn about y";
  rt.StepSeconds(3.0);
  EXPECT_THAT(spin.GetTransform().Forward(), Near3(engine::Vector3(0.0f, 0.0f, 1.0f)));
  EXPECT_TRUE(spin.CurrentMoving().IsActive()) << "endless";
}

}  // namespace
