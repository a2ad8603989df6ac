/*
 * Checks that a runtime books frame time under the phase that spent it, and just while profiling
 * is on, and that the text report lists the phases in order. One test steps a real runtime whose
 * behaviour sleeps; the other fills a profile by hand, so its shares are known exactly.
 */
#include "engine/core/FrameProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"

using engine::FrameProfile;
using engine::Runtime;
using Phase = engine::FrameProfile::Phase;

namespace {

// Spends a long, known while in one phase, so the profile must put the frame's time there.
class SlowLateUpdate final : public engine::Behaviour {
  ENGINE_COMPONENT(SlowLateUpdate)

public:
  void OnLateUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};

}  // namespace

TEST(FrameProfile, TimesEachPhaseOfTheFramesStepped) {
  Runtime runtime;
  runtime.CreateObject("Slow").AddComponent<SlowLateUpdate>();
  runtime.Step();  // the first frame starts the behaviour; not profiled
  EXPECT_EQ(runtime.Profile().Frames(), 0);
  EXPECT_EQ(runtime.Profile().TotalSeconds(), 0.0);

  runtime.SetProfiling(true);
  runtime.StepFrames(3);
  const FrameProfile& profile = runtime.Profile();
  EXPECT_EQ(profile.Frames(), 3);
  // Three frames sleeping 20 ms give 0.06 s. A sleep may overrun but not end early, so the check
  // is a lower bound.
  EXPECT_GE(profile.Seconds(Phase::LateUpdate), 0.06);
  EXPECT_GT(profile.Share(Phase::LateUpdate), 0.5);
  double shares = 0.0;
  for (size_t i = 0; i < FrameProfile::kPhaseCount; ++i) shares += profile.Share(static_cast<Phase>(i));
  EXPECT_NEAR(shares, 1.0, 1e-9);

  runtime.SetProfiling(false);
  runtime.Step();
  EXPECT_EQ(profile.Frames(), 3);
  runtime.ClearProfile();
  EXPECT_EQ(profile.Frames(), 0);
  EXPECT_EQ(profile.Share(Phase::LateUpdate), 0.0);
}

TEST(FrameProfile, ReportNamesEveryPhaseInFrameOrder) {
  FrameProfile profile;
  profile.Add(Phase::Tweens, 0.003);
  profile.Add(Phase::Render, 0.001);
  profile.CountFrame();
  const std::string report = profile.Report();
  size_t at = 0;
  for (size_t i = 0; i < FrameProfile::kPhaseCount; ++i) {
    const auto name = FrameProfile::Name(static_cast<Phase>(i));
    const size_t found = report.find(name, at);
    ASSERT_NE(found, std::string::npos) << name;
    // Searching on from the end of the last name makes a name that comes out of order fail.
    at = found + name.size();
  }
  // Tweens took 0.003 s of 0.004 s in all, which is 75 percent.
  EXPECT_NE(report.find("75.0%"), std::string::npos) << report;
}
