/*
 * Tests the defeat page's offer of a rewarded video that pays back the gold spent on a box. The
 * fixture puts its own failure page into the page table before the game boots; a test then charges
 * the gold, fails the level and works the page through its buttons. Time passes only through Wait,
 * so the countdown, the payment and the locked retry button can be checked second by second. The
 * game starts with 100 gold, which leaves 70 after a box for 30.
 */
#include "kit/ui/FailurePanel.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/SaveKey.h"
#include "kit/manager/AdvertisementManager.h"

using gametest::MyPlayerPref;
using Scripts::KestGameKit::Manager::AdvertisementManager;
using Scripts::KestGameKit::UI::Panel::FailurePanel;

namespace {

// The game with a failure page that offers the rewarded video, on a wall clock that moves
// only when told.
class FailurePanelTest : public gametest::GameFixture {
protected:
  FailurePanelTest() {
    rt.Timers().SetClock(clock);
    // The retry button carries two calls, so one click runs both OnReturnButtonClicked and
    // OnRetryClicked on the page.
    templates.push_back(engine::ContentLoader("failure").LoadTemplate(nlohmann::json::parse(R"({
      "name": "Failure", "components": [ { "type": "OpacityGroup" }, { "type": "FailurePanel",
        "videoButton": { "ref": "Video" }, "videoLabel": { "ref": "Video/Label" }, "retryButton": { "ref": "Retry" } } ],
      "children": [
        { "name": "Video", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "FailurePanel", "call": "OnWatchVideoClicked" } ] } ],
          "children": [ { "name": "Label", "components": [ { "type": "TextLabel" } ] } ] },
        { "name": "Retry", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "FailurePanel", "call": "OnReturnButtonClicked" },
          { "ref": "", "component": "FailurePanel", "call": "OnRetryClicked" } ] } ] } ] })")));
    // The table must name this template before a test calls Boot, or the game would show the
    // failure page the base fixture set up.
    for (auto& row : pages->Table)
      if (row.name == gametest::PanelName::Failure) row.prefeb = *templates.back();
    AddLevels(1);
  }

  /// Loses the level after buying a box for `price` (none for 0) and answers the page.
  FailurePanel& LoseAfterBuying(GameManager& game, int price) {
    // The charge comes before the defeat because the page settles its offer when it is shown: 30
    // spent gives a rewardGold of 30, nothing spent gives no offer.
    if (price > 0) game.GoldUpdateWithoutSave(-price);
    game.LevelFailed();
    return *Page("Failure")->GetComponent<FailurePanel>();
  }
  // Advancing the clock fires nothing by itself; the step after it lets the timers see the new
  // time.
  void Wait(double seconds) {
    clock->Advance(seconds);
    rt.Step();
  }
  static engine::Button& VideoButton(FailurePanel& page) { return *page.videoButton; }
  static engine::Button& RetryButton(FailurePanel& page) { return *page.retryButton; }
  static bool VideoOffered(FailurePanel& page) { return page.videoButton->GameObject().ActiveInHierarchy(); }

  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
};

TEST_F(FailurePanelTest, TheVideoCountsDownOnItsButtonAndThenPaysTheBoxPriceOnce) {
  GameManager& game = Boot();
  FailurePanel& page = LoseAfterBuying(game, 30);
  ASSERT_TRUE(VideoOffered(page));
  EXPECT_EQ(page.videoLabel->Text(), "watch to keep your box's gold");
  EXPECT_EQ(page.rewardGold, 30);

  VideoButton(page).Click();
  EXPECT_TRUE(page.isWatchingVideo);
  EXPECT_EQ(page.videoLabel->Text(), "5");
  EXPECT_FALSE(RetryButton(page).Interactable()) << "the page cannot be left while the video plays";
  // Called directly, past the button, so the method itself has to refuse the second request.
  page.OnWatchVideoClicked();
  EXPECT_EQ(AdvertisementManager::Instance()->argStack.size(), 1u) << "a second click asks for no second video";

  for (const char* left : {"4", "3", "2", "1"}) {
    Wait(1.0);
    EXPECT_EQ(page.videoLabel->Text(), left);
    EXPECT_EQ(game.gold, 70);
  }
  Wait(1.0);
  EXPECT_EQ(game.gold, 100);
  EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), 100) << "the reward is saved at once";
  EXPECT_FALSE(page.isWatchingVideo);
  EXPECT_FALSE(VideoOffered(page));
  EXPECT_TRUE(RetryButton(page).Interactable());
  // A countdown still running would show up here as a second payment of 30.
  Wait(10.0);
  EXPECT_EQ(game.gold, 100);

  // The refund is separate from the reward: 100 after the video plus the price of 30 makes 130.
  RetryButton(page).Click();
  EXPECT_EQ(game.gold, 130) << "the retry still gives the price back";
  EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), 130);
}

TEST_F(FailurePanelTest, OnlyADefeatAfterABoughtBoxOffersTheVideoAndEachOfferIsForItsOwnBox) {
  GameManager& game = Boot();
  FailurePanel& page = LoseAfterBuying(game, 0);
  EXPECT_FALSE(VideoOffered(page));
  page.OnWatchVideoClicked();
  EXPECT_TRUE(AdvertisementManager::Instance()->argStack.empty()) << "nothing to keep, no video";
  RetryButton(page).Click();

  FailurePanel& again = LoseAfterBuying(game, 20);
  EXPECT_EQ(&again, &page) << "the page is shown again, not made again";
  EXPECT_TRUE(VideoOffered(page));
  EXPECT_EQ(page.rewardGold, 20);
}

TEST_F(FailurePanelTest, AnotherKeysVideoDoesNotPayThePage) {
  GameManager& game = Boot();
  FailurePanel& page = LoseAfterBuying(game, 30);
  VideoButton(page).Click();
  AdvertisementManager& ads = *AdvertisementManager::Instance();
  ads.isDebugAdv = false;
  ads.ShowRewardedVideo("Test");
  // The page's own request is still open here, so a video finished under another key must neither
  // pay nor end the page's countdown.
  ads.RewardedVideoCallBack("Test");
  EXPECT_EQ(game.gold, 70);
  EXPECT_TRUE(page.isWatchingVideo);
  for (int second = 0; second < 5; ++second) Wait(1.0);
  EXPECT_EQ(game.gold, 100);
}

}  // namespace
