/*
 * Drives the rewarded video manager with a hand-moved clock and records what its two events
 * report. A request queues its arguments; in debug mode a count-down then runs and settles the
 * request, while outside debug mode it waits for RewardedVideoCallBack. Settling takes one entry
 * off the queue and reports the key, so the tests follow argStack and the solved list together.
 */
#include "kit/manager/AdvertisementManager.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "kit/KitTestSupport.h"

using Scripts::KestGameKit::Manager::AdvertisementManager;

namespace {

using Strings = std::vector<std::string>;

// The manager on a runtime whose wall clock moves only when told, so nothing sleeps.
class AdvertisementManagerTest : public testing::Test {
protected:
  AdvertisementManagerTest() {
    engine::Application::SetDevelopmentBuild(true);
    engine::Log::ClearCaptured();
    ads.OnRewardedVideoSolved.Subscribe([this](const std::string& key) { solved.push_back(key); });
    ads.OnRewardedVideoCountDown.Subscribe(
        [this](const std::string& key, float seconds) { countDown.emplace_back(key, seconds); });
  }

  /// Moves the wall clock on and runs a frame, in which due count-downs resume.
  void Wait(double seconds) {
    // The clock has to move before the frame, because a count-down resumes in a frame that finds
    // its time already reached.
    clock->Advance(seconds);
    rt.Step();
  }
  // Sets the time counted from the clock's start instead of adding to it, which lets a test stop
  // just short of a limit, as at 4.999 s.
  void At(double seconds) {
    clock->Set(seconds);
    rt.Step();
  }
  /// The kit's log lines of the rewarded videos, in order.
  static Strings VideoLines() {
    Strings lines;
    for (const auto& entry : engine::Log::Captured())
      if (entry.text.starts_with("TestAdvertisement") || entry.text.starts_with("Pass Advertisement"))
        lines.push_back(entry.text);
    return lines;
  }

  // Members are built in this order: the runtime takes the clock, and the manager is fetched once
  // the runtime exists.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
  engine::Runtime rt{engine::RuntimeDef{.wallClock = clock}};
  AdvertisementManager& ads = *AdvertisementManager::Instance();
  Strings solved;
  std::vector<std::pair<std::string, float>> countDown;
};

TEST_F(AdvertisementManagerTest, ADebugVideoCountsDownOnceASecondAndSettlesItsKeyAtTheEnd) {
  ads.ShowRewardedVideo("Test", Strings{"level", "3"});
  EXPECT_EQ(VideoLines(), Strings{"TestAdvertisement Simulator 5"}) << "the first step runs inside the request";
  ASSERT_EQ(ads.argStack.size(), 1u);
  EXPECT_EQ(ads.argStack.front(), (Strings{"level", "3"}));

  for (int second = 1; second <= 4; ++second) Wait(1.0);
  At(4.999);
  EXPECT_TRUE(solved.empty()) << "not before five seconds";
  At(5.0);
  EXPECT_EQ(VideoLines(), (Strings{"TestAdvertisement Simulator 5", "TestAdvertisement Simulator 4",
                                   "TestAdvertisement Simulator 3", "TestAdvertisement Simulator 2",
                                   "TestAdvertisement Simulator 1", "Pass Advertisement Testing"}));
  EXPECT_EQ(solved, Strings{"Test"});
  EXPECT_TRUE(ads.argStack.empty());
  // One report for each step, with the seconds still to go: 5, 4, 3, 2, 1. The end itself is not
  // reported as 0.
  EXPECT_EQ(countDown.size(), 5u);
  EXPECT_EQ(countDown.back(), (std::pair<std::string, float>{"Test", 1.0f}));

  Wait(10.0);
  EXPECT_EQ(solved.size(), 1u) << "a count-down settles once";
}

TEST_F(AdvertisementManagerTest, APartSecondIsCountedDownLast) {
  // The remaining time goes 2.5, 1.5, 0.5, so the last wait is half a second and the video ends at
  // 2.5 s, not at 3 s.
  ads.defaultAdvDelay = 2.5f;
  ads.ShowRewardedVideo("Skip_Level");
  Wait(1.0);
  Wait(1.0);
  EXPECT_TRUE(solved.empty());
  Wait(0.5);
  EXPECT_EQ(VideoLines(), (Strings{"TestAdvertisement Simulator 2.5", "TestAdvertisement Simulator 1.5",
                                   "TestAdvertisement Simulator 0.5"}))
      << "only the test key logs its settlement";
  EXPECT_EQ(solved, Strings{"Skip_Level"});
}

TEST_F(AdvertisementManagerTest, AVideoOfNoLengthIsSettledInsideTheRequest) {
  // NaN compares false with every number, so it is listed to show that such a length ends at once,
  // like zero, and leaves no timer behind.
  for (float delay : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(delay);
    solved.clear();
    engine::Log::ClearCaptured();
    ads.defaultAdvDelay = delay;
    ads.ShowRewardedVideo("Test");
    EXPECT_EQ(solved, Strings{"Test"});
    EXPECT_EQ(VideoLines(), Strings{"Pass Advertisement Testing"});
    EXPECT_TRUE(ads.argStack.empty());
  }
  EXPECT_EQ(rt.Timers().Pending(), 0u);
}

TEST_F(AdvertisementManagerTest, OutsideDebugModeARequestWaitsForTheOutsideReport) {
  ads.isDebugAdv = false;
  ads.ShowRewardedVideo("Bonus_Level");
  // Far longer than any count-down used here, so nothing but the report below settles the request.
  Wait(60.0);
  EXPECT_TRUE(solved.empty());
  EXPECT_EQ(ads.argStack.size(), 1u);
  ads.RewardedVideoCallBack("Bonus_Level");
  EXPECT_EQ(solved, Strings{"Bonus_Level"});
  EXPECT_TRUE(ads.argStack.empty());

  // A report that nothing asked for pays nothing and breaks nothing.
  ads.RewardedVideoCallBack("Bonus_Level");
  EXPECT_EQ(solved.size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("No rewarded video is pending; the report for Bonus_Level is ignored"));
}

TEST_F(AdvertisementManagerTest, OverlappingVideosEachCountTheirOwnTimeAndSettleTheirOwnKey) {
  ads.ShowRewardedVideo("Test", Strings{"first"});
  Wait(1.0);
  // The new length applies to requests made from now on. Test still runs its 5 s and ends at 5 s,
  // while Upgrade_Coin starts at 1 s and ends at 3 s.
  ads.defaultAdvDelay = 2.0f;
  ads.ShowRewardedVideo("Upgrade_Coin", Strings{"second"});
  Wait(1.0);
  Wait(1.0);
  EXPECT_EQ(solved, Strings{"Upgrade_Coin"}) << "the shorter video ends first, under its own key";
  // Each settlement takes the oldest queued arguments.
  ASSERT_EQ(ads.argStack.size(), 1u);
  // Test is still running, but its arguments "first" were the oldest and left with Upgrade_Coin's
  // settlement. Arguments are matched by queue order, not by key.
  EXPECT_EQ(ads.argStack.front(), Strings{"second"});
  Wait(1.0);
  Wait(1.0);
  EXPECT_EQ(solved, (Strings{"Upgrade_Coin", "Test"}));
  EXPECT_TRUE(ads.argStack.empty());
}

TEST_F(AdvertisementManagerTest, TheCountDownRunsOnWallClockTimeThroughAPause) {
  ads.ShowRewardedVideo("Test");
  // Game time is stopped twice over, by the scale and by the pause, so only the wall clock can
  // carry the count-down to its end.
  engine::Time::SetTimeScale(0.0f);
  rt.SetPaused(true);
  for (int second = 0; second < 5; ++second) Wait(1.0);
  EXPECT_EQ(solved, Strings{"Test"});
}

TEST_F(AdvertisementManagerTest, ACountDownLastsTheTimeItIsGiven) {
  // With debug mode off the request starts no count-down of its own. It only queues the entry that
  // the count-down started by hand then settles.
  ads.isDebugAdv = false;
  ads.ShowRewardedVideo("Test");
  ads.TaskCounter(1.5f, "Test");
  Wait(1.0);
  Wait(0.5);
  EXPECT_EQ(VideoLines(), (Strings{"TestAdvertisement Simulator 1.5", "TestAdvertisement Simulator 0.5",
                                   "Pass Advertisement Testing"}));
}

}  // namespace
