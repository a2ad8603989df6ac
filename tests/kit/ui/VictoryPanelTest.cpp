/*
 * Plays levels to victory or failure through a booted game and checks the result pages: what gold
 * they pay and show, and where their buttons lead. Both tests add two levels before Boot.
 */
#include "kit/ui/VictoryPanel.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "game/GameFixture.h"
#include "game/SaveKey.h"
#include "kit/ui/FailurePanel.h"

using gametest::MyPlayerPref;
using Scripts::KestGameKit::UI::Panel::FailurePanel;
using Scripts::KestGameKit::UI::Panel::VictoryPanel;

namespace {

class ResultPanelTest : public gametest::GameFixture {};

TEST_F(ResultPanelTest, EachShowingOfTheVictoryPagePaysTheRewardWhileItsCounterShowsTheGoldBefore) {
  AddLevels(2);
  GameManager& game = Boot();
  game.LevelVictory();
  rt.Step();
  engine::SceneObject* page = Page("Victory");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(game.gold, 200);
  game.panelMgr->PopoutPanel();

  // Sets a balance unlike the 200 from the first showing, so the second one is told apart: the
  // game, the save and the menu reach 250 + 100 = 350, while the page's own counter stays at 250.
  game.gold = 250;
  engine::Log::ClearCaptured();
  game.panelMgr->PopupPanel(gametest::PanelName::Victory, false);
  EXPECT_EQ(game.gold, 350);
  EXPECT_EQ(MyPlayerPref::GetInt(SaveKey::CurrentGold), 350);
  EXPECT_EQ(LabelText(Page("Menu")), "350");
  EXPECT_EQ(LabelText(page), "250");
  EXPECT_TRUE(engine::Log::Contains("RecordGold ==>250"));
}

TEST_F(ResultPanelTest, TheResultPagesAreNoSingletonsAndTheirButtonsLeaveTheLevel) {
  AddLevels(2);
  GameManager& game = Boot();
  game.LevelFailed();
  EXPECT_EQ(FailurePanel::Instance(), nullptr);
  // Takes 30 from the starting 100 without saving; after the retry the gold must be 100 again, on
  // the same level.
  game.GoldUpdateWithoutSave(-30);
  Page("Failure")->GetComponent<FailurePanel>()->OnRetryClicked();
  EXPECT_EQ(game.gold, 100);
  EXPECT_EQ(game.curLevel, 0);

  game.LevelVictory();
  rt.Step();
  EXPECT_EQ(VictoryPanel::Instance(), nullptr);
  Page("Victory")->GetComponent<VictoryPanel>()->OnNextLevelClicked();
  EXPECT_EQ(game.curLevel, 1);
}

}  // namespace
