/*
 * Plays a level through to its win or loss page and checks how much gold the player holds and how
 * much is saved. The fixture builds both pages from JSON and puts the runtime's timers on a manual
 * clock before a test calls Boot. Tests then end the level, press the page's buttons and advance
 * the clock. Each of these helpers finishes with a runtime step, so the expectations read the
 * state after it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/SaveKey.h"
#include "kit/manager/AdvertisementManager.h"
#include "kit/ui/VictoryPanel.h"

using gametest::MyPlayerPref;
using Scripts::KestGameKit::Manager::AdvertisementManager;
using Scripts::KestGameKit::UI::Panel::VictoryPanel;

namespace {

// The game with a victory page that offers the rewarded video and a failure page with its
// retry, on a wall clock that moves only when told.
class VictoryVideoTest : public gametest::GameFixture {
protected:
  VictoryVideoTest() {
    // Without the manual clock the countdown would follow real time, and the second-by-second
    // checks could not be exact.
    rt.Timers().SetClock(clock);
    // The accountGold of 100 is the amount behind the expected sums: a win takes 100 gold to 200,
    // and the video takes it to 300.
    SetPage(gametest::PanelName::Victory, R"({
      "name": "Victory", "components": [ { "type": "OpacityGroup" }, { "type": "VictoryPanel", "accountGold": 100,
        "videoButton": { "ref": "Video" }, "videoLabel": { "ref": "Video/Label" }, "nextButton": { "ref": "Next" } } ],
      "children": [
        { "name": "Video", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "VictoryPanel", "call": "OnWatchVideoClicked" } ] } ],
          "children": [ { "name": "Label", "components": [ { "type": "TextLabel" } ] } ] },
        { "name": "Next", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "VictoryPanel", "call": "OnReturnButtonClicked" },
          { "ref": "", "component": "VictoryPanel", "call": "OnNextLevelClicked" } ] } ] } ] })");
    SetPage(gametest::PanelName::Failure, R"({
      "name": "Failure", "components": [ { "type": "OpacityGroup" }, { "type": "FailurePanel" } ],
      "children": [ { "name": "Retry", "components": [ { "type": "Button", "onClick": [
          { "ref": "", "component": "FailurePanel", "call": "OnReturnButtonClicked" },
          { "ref": "", "component": "FailurePanel", "call": "OnRetryClicked" } ] } ] } ] })");
    AddLevels(2);
  }

  // Stores the loaded template in templates first, then assigns that stored one to each row with a
  // matching name. A name with no row changes nothing in the table.
  void SetPage(gametest::PanelName name, const char* json) {
    templates.push_back(engine::ContentLoader("page").LoadTemplate(nlohmann::json::parse(json)));
    for (auto& row : pages->Table)
      if (row.name == name) row.prefeb = *templates.back();
  }
  VictoryPanel& Win(GameManager& game) {
    game.LevelVictory();
    rt.Step();
    return *Page("Victory")->GetComponent<VictoryPanel>();
  }
  void Lose(GameManager& game) {
    game.LevelFailed();
    rt.Step();
  }
  // The page must already be up and hold a button of that name, as neither lookup is checked.
  void Click(const std::string& page, const std::string& button) {
    Page(page)->Find(button)->GetComponent<engine::Button>()->Click();
    rt.Step();
  }
  // However long the wait, this is one clock jump and one step: Wait(10.0) does not run ten
  // one-second ticks.
  void Wait(double seconds) {
    clock->Advance(seconds);
    rt.Step();
  }
  static bool VideoOffered(VictoryPanel& page) { return page.videoButton->GameObject().ActiveInHierarchy(); }

  // The initializer runs before the constructor body, so the clock exists when SetClock shares it
  // with the timers.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
};

TEST_F(VictoryVideoTest, TheVideoCountsDownOnItsButtonAndThenPaysTheRewardOnceMore) {
  GameManager& game = Boot();
  VictoryPanel& page = Win(game);
  EXPECT_EQ(game.gold, 200);
  ASSERT_TRUE(VideoOffered(page));
  EXPECT_EQ(page.videoLabel->Text(), "watch a video: x2 gold");

  page.videoButton->Click();
  EXPECT_EQ(page.videoLabel->Text(), "5");
  EXPECT_FALSE(page.nextButton->Interactable()) << "the page cannot be left while the video plays";
  // Calls the handler directly, so the refusal is tested in the panel itself and not only in the
  // button's state.
  page.OnWatchVideoClicked();
  EXPECT_EQ(AdvertisementManager::Instance()->argStack.size(), 1u) << "a second click asks for no second video";
  for (const char* left : {"4", "3", "2", "1"}) {
    Wait(1.0);
    EXPECT_EQ(page.videoLabel->Text(), left);
    EXPECT_EQ(game.gold, 200);
  }
  // The fifth second ends the countdown, and only now does the gold move.
  Wait(1.0);
  EXPECT_EQ(game.gold, 300);
  EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), 300) << "the reward is saved at once";
  EXPECT_FALSE(VideoOffered(page));
  EXPECT_TRUE(page.nextButton->Interactable());
  page.OnWatchVideoClicked();
  // Twice the countdown's length, enough for a wrongly started second video to pay out.
  Wait(10.0);
  EXPECT_EQ(game.gold, 300) << "one video a win";
}

// Every way through a level's end, from 100 gold with a box of 60 bought (and maybe an item
// already owned paying 20 back): what is saved. No way through a loss may save more than the
// plainest win, nor more than the player had: losing is never a way to earn.
TEST_F(VictoryVideoTest, NoWayThroughALossPaysMoreThanAWin) {
  struct Path {
    const char* name;
    bool win;
    bool video;
    bool thenWinAfterRetry;
    int repeatRefund;
    int saved;
  } paths[] = {
      {"win, next", true, false, false, 0, 140},
      {"win, video, next", true, true, false, 0, 240},
      {"lose, retry", false, false, false, 0, 100},
      {"lose, retry, buy again and win", false, false, true, 0, 140},
      {"a repeat, win, next", true, false, false, 20, 160},
      {"a repeat, lose, retry", false, false, false, 20, 100},
  };
  GameManager& game = Boot();
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    // All paths share one game, so each starts by cancelling the last result: after 240 this adds
    // -140.
    game.GameMangerGoldUpdate(100 - game.gold);
    // Leaves 40 in hand while the saved amount stays 100.
    game.GoldUpdateWithoutSave(-60);
    if (p.repeatRefund) game.GoldRefund(p.repeatRefund);
    if (p.win) {
      VictoryPanel& page = Win(game);
      if (p.video) {
        page.videoButton->Click();
        // Five seconds finish the video; the sixth shows that nothing more is paid.
        for (int second = 0; second < 6; ++second) Wait(1.0);
      }
      Click("Victory", "Next");
    } else {
      Lose(game);
      EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), 100 + p.repeatRefund)
          << "the box's price is not saved before the retry; a repeat's refund is";
      // Retry undoes the attempt. In the repeat row 60 is in hand and 120 saved, and both return
      // to 100.
      Click("Failure", "Retry");
      if (p.thenWinAfterRetry) {
        game.GoldUpdateWithoutSave(-60);
        Win(game);
        Click("Victory", "Next");
      }
    }
    EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), p.saved);
    EXPECT_EQ(game.gold, p.saved);
    // The retry that ends in a win is left out, since its 140 is earned by winning.
    if (!p.win && !p.thenWinAfterRetry) {
      EXPECT_LE(p.saved, paths[0].saved);
      EXPECT_LE(p.saved, 100);
    }
  }
}

}  // namespace
