/*
 * Drives the analytics start-up component through creation, first frame, pause and resume, and
 * counts what reaches the analytics and social services. The fixture constructor registers both
 * test services, and Place() must come after that, since creation alone already starts analytics
 * and tries the social service. SlowSocial holds completions back until Finish(), which lets a
 * test keep the service unready across several tries.
 */
#include "game/AnalyticsBootstrap.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/Sdks.h"

namespace {

// A social service that finishes initialising only when the test says so.
class SlowSocial final : public engine::SocialSdk {
public:
  bool IsInitialized() const override { return ready; }
  void Init(InitDelegate onInitComplete) override {
    ++inits;
    pending.push_back(std::move(onInitComplete));
  }
  void ActivateApp() override { ++activations; }
  void Finish() {
    // Set before the completions run, so one that asks IsInitialized() gets true. Completions must
    // not call Init(), because a push into the vector being walked would invalidate the loop.
    ready = true;
    for (auto& done : pending)
      if (done) done();
    pending.clear();
  }

  bool ready = false;
  int inits = 0;
  int activations = 0;
  std::vector<InitDelegate> pending;
};

class AnalyticsBootstrapTest : public testing::Test {
protected:
  AnalyticsBootstrapTest() {
    engine::Sdks::SetAnalytics(analytics);
    engine::Sdks::SetSocial(social);
  }
  void Place() { rt.CreateObject("Analytics").AddComponent<AnalyticsBootstrap>(); }

  engine::Runtime rt;
  std::shared_ptr<engine::LocalAnalyticsSdk> analytics = std::make_shared<engine::LocalAnalyticsSdk>();
  std::shared_ptr<SlowSocial> social = std::make_shared<SlowSocial>();
};

TEST_F(AnalyticsBootstrapTest, ALaunchStartsAnalyticsAndSendsOneStartWhateverThePausesAndResumes) {
  Place();
  EXPECT_EQ(analytics->InitializeCount(), 1) << "at creation";
  EXPECT_EQ(analytics->CountOf("start"), 0) << "the event waits for the first frame";
  rt.Step();
  ASSERT_EQ(analytics->DesignEvents().size(), 1u);
  EXPECT_EQ(analytics->DesignEvents()[0], (engine::LocalAnalyticsSdk::RecordedEvent{"start", 1.0f}));
  // Each round gives the component one paused and one running frame, so a start sent again on
  // resume would raise the count above 1.
  for (int i = 0; i < 3; ++i) {
    rt.SetPaused(true);
    rt.Step();
    rt.SetPaused(false);
    rt.Step();
  }
  EXPECT_EQ(analytics->CountOf("start"), 1);
  EXPECT_EQ(analytics->InitializeCount(), 1);
}

TEST_F(AnalyticsBootstrapTest, TheSocialServiceIsInitialisedUntilReadyThenOnlyActivated) {
  Place();
  EXPECT_EQ(social->inits, 1);
  EXPECT_EQ(social->activations, 0) << "not before the service is ready";

  rt.SetPaused(true);
  EXPECT_EQ(social->inits, 1) << "a pause records nothing";
  rt.SetPaused(false);
  EXPECT_EQ(social->inits, 2) << "each resume tries again while it is not ready";

  // Two completions are pending here, one from creation and one from the resume, so activations go
  // from 0 to 2.
  social->Finish();
  EXPECT_EQ(social->activations, 2) << "each try's completion activates the app";
  rt.SetPaused(true);
  rt.SetPaused(false);
  EXPECT_EQ(social->activations, 3);
  EXPECT_EQ(social->inits, 2) << "a ready service is not initialised again";
}

TEST_F(AnalyticsBootstrapTest, AReadySocialServiceIsActivatedAtOnceAtStart) {
  social->ready = true;
  Place();
  EXPECT_EQ(social->inits, 0);
  EXPECT_EQ(social->activations, 1);
}

}  // namespace
