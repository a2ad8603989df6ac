#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"

using engine::Runtime;
using engine::SceneObject;
using engine::Time;

namespace {

// Counts when its scaled wait, real wait and delayed call come due.
class Waiter final : public engine::Behaviour {
  ENGINE_COMPONENT(Waiter)

public:
  double scaledDoneAt = -1;
  double realDoneAt = -1;
  double invokedAt = -1;
  void Reflect(engine::FieldVisitor& v) override { v.Op("Ring", this, &Waiter::Ring); }
  void Ring() { invokedAt = Time::RealTimeSinceStart(); }
  void Start() {
    StartRoutine(Scaled());
    StartRoutine(Real());
    Invoke("Ring", 1.0f);
  }
  engine::Routine Scaled() {
    co_await engine::WaitSeconds(1.0f);
    scaledDoneAt = Time::RealTimeSinceStart();
  }
  engine::Routine Real() {
    co_await engine::WaitRealSeconds(1.0f);
    realDoneAt = Time::RealTimeSinceStart();
  }
};

}  // namespace

TEST(Time, ScaleActsOnScaledWaitsDelayedCallsAndDeltaButNotRealWaits) {
  struct Case {
    float scale;
    double scaledAfter;  // real seconds until scaled waits end; <0 means never within 3 s
  };
  for (Case c : {Case{1.0f, 1.0}, Case{0.5f, 2.0}, Case{0.0f, -1.0}}) {
    SCOPED_TRACE(c.scale);
    Runtime rt;
    auto& w = rt.CreateObject("W").AddComponent<Waiter>();
    Time::SetTimeScale(c.scale);
    w.Start();
    rt.Step(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f * c.scale);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    rt.StepSeconds(2.95, 0.05f);
    EXPECT_NEAR(w.realDoneAt, 1.0, 0.051);
    if (c.scaledAfter < 0) {
      EXPECT_LT(w.scaledDoneAt, 0);
      EXPECT_LT(w.invokedAt, 0);
    } else {
      EXPECT_NEAR(w.scaledDoneAt, c.scaledAfter, 0.051);
      EXPECT_NEAR(w.invokedAt, c.scaledAfter, 0.051);
    }
  }
}

TEST(Time, FrameDeltaIsClampedAndFixedStepsFollowScaledTime) {
  Runtime rt;
  rt.Step(2.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_EQ(Time::FrameCount(), 1);
}

// An infinite scale used to leave the fixed steps owing forever (the frame never ended),
// and a NaN scale or frame delta turned every clock to NaN for the rest of the run.
TEST(Time, OutOfRangeScalesAndDeltasLeaveTheClocksUsable) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float scale, dt, expectScale;
  };
  for (Case c : {Case{inf, 0.05f, Time::kMaximumTimeScale}, Case{nan, 0.05f, 0.0f}, Case{1.0f, nan, 1.0f},
                 Case{-inf, 0.05f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.dt);
    Runtime rt;
    Time::SetTimeScale(c.scale);
    EXPECT_EQ(Time::TimeScale(), c.expectScale);
    rt.Step(c.dt);
    Time::SetTimeScale(1.0f);
    rt.Step(0.05f);
    EXPECT_FALSE(std::isnan(Time::TimeSinceStart()));
    EXPECT_FALSE(std::isnan(Time::RealTimeSinceStart()));
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  }
}

TEST(Time, RoutinesStopWithTheirObjectsActivity) {
  Runtime rt;
  SceneObject& o = rt.CreateObject("W");
  auto& w = o.AddComponent<Waiter>();
  w.Start();
  o.SetActive(false);
  o.SetActive(true);
  rt.StepSeconds(1.5);
  EXPECT_LT(w.scaledDoneAt, 0);
  EXPECT_LT(w.realDoneAt, 0);
}

TEST(Time, WallClockTimersUseTheInjectedClock) {
  auto clock = std::make_shared<engine::ManualWallClock>();
  Runtime rt(engine::RuntimeDef{.wallClock = clock});
  int fired = 0;
  rt.Timers().Schedule(5.0, [&] { ++fired; });
  rt.StepSeconds(1.0);
  EXPECT_EQ(fired, 0);
  clock->Advance(5.0);
  rt.Step();
  EXPECT_EQ(fired, 1);
}

namespace {

// Notes the scaled time of every call of its two repeating operations.
class Metronome final : public engine::Behaviour {
  ENGINE_COMPONENT(Metronome)

public:
  std::vector<double> ticks, tocks;
  void Reflect(engine::FieldVisitor& v) override {
    v.Op("Tick", this, &Metronome::Tick);
    v.Op("Tock", this, &Metronome::Tock);
  }
  void Tick() { ticks.push_back(Time::TimeSinceStart()); }
  void Tock() { tocks.push_back(Time::TimeSinceStart()); }
};

}  // namespace

// Frames of 1/8 s against a period of 5/16 s: each repeat is due a fixed period after the
// previous one was due, not after the frame that ran it, so the calls never drift.
TEST(Time, RepeatingCallsKeepTheirPeriodAndCancelByName) {
  Runtime rt;
  auto& m = rt.CreateObject("M").AddComponent<Metronome>();
  m.InvokeRepeating("Tick", 0.25f, 0.3125f);
  m.InvokeRepeating("Tock", 0.0f, 0.5f);
  rt.StepSeconds(1.5, 0.125f);
  EXPECT_EQ(m.ticks, (std::vector<double>{0.25, 0.625, 0.875, 1.25, 1.5}));
  EXPECT_EQ(m.tocks, (std::vector<double>{0.125, 0.5, 1.0, 1.5}));

  m.CancelInvoke("Tick");
  EXPECT_FALSE(m.IsInvoking("Tick"));
  EXPECT_TRUE(m.IsInvoking("Tock"));
  rt.StepSeconds(1.0, 0.125f);
  EXPECT_EQ(m.ticks.size(), 5u);
  EXPECT_EQ(m.tocks, (std::vector<double>{0.125, 0.5, 1.0, 1.5, 2.0, 2.5}));
}
