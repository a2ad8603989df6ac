#include "engine/sdk/Sdks.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalSocialSdk.h"

using engine::LocalAnalyticsSdk;
using engine::LocalSocialSdk;
using engine::Sdks;

TEST(Sdks, TheLocalAnalyticsRecordsAndLogsEveryCall) {
  LocalAnalyticsSdk analytics;
  // The captured log is shared, so lines left by earlier tests must go first.
  engine::Log::ClearCaptured();
  // An event sent before Initialize is kept like the others, which makes three records in all.
  analytics.DesignEvent("early", 2.5f);
  analytics.Initialize();
  analytics.DesignEvent("start", 1.0f);
  analytics.DesignEvent("start", 1.0f);

  EXPECT_EQ(analytics.InitializeCount(), 1);
  EXPECT_EQ(analytics.CountOf("start"), 2);
  EXPECT_EQ(analytics.CountOf("missing"), 0);
  ASSERT_EQ(analytics.DesignEvents().size(), 3u);
  EXPECT_EQ(analytics.DesignEvents()[0], (LocalAnalyticsSdk::RecordedEvent{"early", 2.5f}));
  EXPECT_TRUE(engine::Log::Contains("analytics: design event early 2.5 (before initialisation)"));
  EXPECT_TRUE(engine::Log::Contains("analytics: initialised"));
  EXPECT_TRUE(engine::Log::Contains("analytics: design event start 1"));
}

TEST(Sdks, TheLocalSocialServiceFinishesInitialisingInsideInit) {
  LocalSocialSdk social;
  EXPECT_FALSE(social.IsInitialized());
  int completed = 0;
  social.Init([&] {
    EXPECT_TRUE(social.IsInitialized()) << "the service is ready when it says so";
    ++completed;
  });
  // An empty callback is allowed, and this second call counts without running the first callback
  // again.
  social.Init({});
  social.ActivateApp();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(social.InitCount(), 2);
  EXPECT_EQ(social.ActivateCount(), 1);
}

TEST(Sdks, TheServicesAreLocalUntilReplacedAndFreshInEveryRuntime) {
  LocalAnalyticsSdk* first = nullptr;
  {
    engine::Runtime rt;
    first = dynamic_cast<LocalAnalyticsSdk*>(&Sdks::Analytics());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &Sdks::Analytics());
    first->DesignEvent("start", 1.0f);
    ASSERT_NE(dynamic_cast<LocalSocialSdk*>(&Sdks::Social()), nullptr);

    auto own = std::make_shared<LocalSocialSdk>();
    Sdks::SetSocial(own);
    EXPECT_EQ(&Sdks::Social(), own.get());
  }
  engine::Runtime rt;
  // The old pointer dangles by now and its address may be reused, so freshness is judged by the
  // records.
  auto* again = dynamic_cast<LocalAnalyticsSdk*>(&Sdks::Analytics());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->CountOf("start"), 0) << "a torn-down runtime takes its records with it";
  EXPECT_EQ(dynamic_cast<LocalSocialSdk*>(&Sdks::Social())->InitCount(), 0);
}
