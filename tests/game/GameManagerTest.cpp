/*
 * Exercises a game run through its manager: start-up from an empty or prepared save, level
 * changes, settling a level, gold, the panel stack and shutdown. A test adds its level rows and
 * writes its save before the manager's first frame, because that frame reads both; Boot() places
 * the manager and runs the frame, while Place() leaves room to subscribe to events first. Checks
 * then compare the manager's fields, the stored values and the objects under the scene and UI
 * roots. Destroyed objects can linger until a later Step, so the look-up and counting helpers skip
 * them.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/app/Log.h"
#include "game/GameFixture.h"
#include "game/SaveKey.h"
#include "kit/manager/PrefabsPoolManager.h"
#include "kit/ui/MainMenuPanel.h"

using gametest::GameFixture;
using gametest::MyPlayerPref;
using gametest::PanelName;
using Scripts::KestGameKit::Manager::PrefabsPoolManager;
using Scripts::KestGameKit::UI::Panel::MainMenuPanel;

namespace {

class GameManagerTest : public GameFixture {
protected:
  static int SavedInt(std::string_view key) { return MyPlayerPref::GetInt(key); }
  // Template names count from 1 while curLevel counts from 0, so Level(3) is the object for
  // curLevel 2. Gives null when no live copy of that level exists.
  engine::SceneObject* Level(int number) const {
    return ChildNamed(sceneRoot, "Level" + std::to_string(number) + "(Clone)");
  }
  size_t LevelCount() const {
    size_t n = 0;
    for (const auto& child : sceneRoot.Children()) n += child->IsBeingDestroyed() ? 0 : 1;
    return n;
  }
  static bool MenuShown() {
    MainMenuPanel* menu = MainMenuPanel::Instance();
    return menu->My_Animator()->GetBool("isShow") && menu->tapToStartButton->ActiveSelf();
  }
  static void HideMenu() {
    MainMenuPanel* menu = MainMenuPanel::Instance();
    menu->My_Animator()->SetBool("isShow", false);
    menu->tapToStartButton->SetActive(false);
  }
};

TEST_F(GameManagerTest, FirstRunStartsLevelZeroWithAHundredGoldUnderTheMenu) {
  AddLevels(3);
  int dataUpdates = 0;
  GameManager& game = Place();
  // Subscribed before the first Step, which is when start-up would raise the event, so a count of
  // zero at the end means it was not raised.
  game.OnDataUpdate.Subscribe([&](int) { ++dataUpdates; });
  rt.Step();

  EXPECT_TRUE(game.isFirstGame);
  EXPECT_EQ(game.gold, 100);
  EXPECT_EQ(game.curLevel, 0);
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), 100);
  EXPECT_EQ(SavedInt(SaveKey::IsFirstLoad), 1);
  EXPECT_FALSE(MyPlayerPref::IsHaveKey(SaveKey::CurrentLevel));
  EXPECT_EQ(dataUpdates, 0);
  ASSERT_NE(Level(1), nullptr);
  EXPECT_EQ(LevelCount(), 1u);
  EXPECT_EQ(game.sceneMgr->CurrentSceneRoot(), Level(1)->GetComponent<Scripts::KestGameKit::Scene::BaseScene>());
  EXPECT_EQ(Top(), Page("Menu"));
  EXPECT_EQ(StackSize(), 1u);
  EXPECT_EQ(LabelText(Page("Menu")), "100");
  EXPECT_EQ(game.panels.size(), 1u);
  EXPECT_EQ(game.scenes.size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("Load Scene Success Level1(Clone)"));
}

TEST_F(GameManagerTest, LaterRunReadsTheSaveOnceTheLevelHasEntered) {
  AddLevels(3);
  MyPlayerPref::SetInt(SaveKey::IsFirstLoad, 1);
  MyPlayerPref::SetInt(SaveKey::CurrentGold, 250);
  MyPlayerPref::SetInt(SaveKey::CurrentLevel, 2);
  MyPlayerPref::SetString(SaveKey::CurrentWeapon, "Sword;Axe");
  GameManager& game = Place();
  // Each entry captures the level index, the entered scene and the weapons at the moment of the
  // event. The single expected entry proves that index 2 had already become Level3 and the save
  // had been read before subscribers ran.
  std::vector<std::string> seen;
  game.OnDataUpdate.Subscribe([&](int level) {
    seen.push_back(std::to_string(level) + " " + game.sceneMgr->CurrentSceneRoot()->levelName + " " + game.weaponStr);
  });
  rt.Step();

  EXPECT_FALSE(game.isFirstGame);
  EXPECT_EQ(game.gold, 250);
  EXPECT_EQ(game.curLevel, 2);
  EXPECT_EQ(game.protectionStr, "");
  EXPECT_EQ(seen, (std::vector<std::string>{"2 Level3 Sword;Axe"}));
  EXPECT_EQ(LabelText(Page("Menu")), "250");
}

TEST_F(GameManagerTest, AFirstLoadMarkWithoutGoldGivesAHundred) {
  AddLevels(1);
  MyPlayerPref::SetInt(SaveKey::IsFirstLoad, 1);
  GameManager& game = Boot();
  EXPECT_FALSE(game.isFirstGame);
  EXPECT_EQ(game.gold, 100);
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), 100);
}

class SavedLevelWithoutRow : public GameManagerTest, public testing::WithParamInterface<int> {};

TEST_P(SavedLevelWithoutRow, FallsBackToTheFirstLevelSavesItAndNamesTheValue) {
  AddLevels(3);
  MyPlayerPref::SetInt(SaveKey::IsFirstLoad, 1);
  MyPlayerPref::SetInt(SaveKey::CurrentLevel, GetParam());
  GameManager& game = Boot();
  EXPECT_EQ(game.curLevel, 0);
  EXPECT_EQ(SavedInt(SaveKey::CurrentLevel), 0);
  EXPECT_NE(Level(1), nullptr);
  EXPECT_TRUE(engine::Log::Contains("saved level " + std::to_string(GetParam()) + " has no level row"));
}

// Three rows make 0 to 2 valid: 3 is the first index past the end, 7 lies well beyond it and -1
// lies below it.
INSTANTIATE_TEST_SUITE_P(GameManagerTest, SavedLevelWithoutRow, testing::Values(3, 7, -1));

TEST_F(GameManagerTest, NextLevelAdvancesWrapsAfterTheLastAndSavesTheIndex) {
  AddLevels(3);
  GameManager& game = Boot();
  engine::SceneObject* first = Level(1);
  game.NextLevel();
  EXPECT_EQ(game.curLevel, 1);
  EXPECT_EQ(SavedInt(SaveKey::CurrentLevel), 1);
  EXPECT_TRUE(first->IsBeingDestroyed()) << "the level left is quit and destroyed";
  rt.Step();
  EXPECT_EQ(LevelCount(), 1u);
  EXPECT_NE(Level(2), nullptr);

  // From index 1 the two calls go to 2 and then, with three rows, back to 0.
  game.NextLevel();
  game.NextLevel();
  rt.Step();
  EXPECT_EQ(game.curLevel, 0);
  EXPECT_EQ(SavedInt(SaveKey::CurrentLevel), 0);
  EXPECT_NE(Level(1), nullptr);
  EXPECT_EQ(LevelCount(), 1u);
  EXPECT_EQ(game.scenes.size(), 1u) << "only the start-up level is kept in the list";
}

TEST_F(GameManagerTest, WithOneLevelNextLevelBuildsAFreshCopyOfIt) {
  AddLevels(1);
  GameManager& game = Boot();
  // A Ref turns false once its object is gone, which tells the new copy from the old one even
  // though both bear the name Level1(Clone).
  engine::Ref<engine::SceneObject> before = Level(1);
  game.NextLevel();
  rt.Step();
  EXPECT_EQ(game.curLevel, 0);
  EXPECT_FALSE(before);
  ASSERT_NE(Level(1), nullptr);
  EXPECT_EQ(LevelCount(), 1u);
}

TEST_F(GameManagerTest, ALevelIsSettledOnceAndTheVictoryPageOpensOnTheNextTweenUpdate) {
  AddLevels(2);
  GameManager& game = Boot();
  game.LevelVictory();
  EXPECT_TRUE(game.isAccount);
  EXPECT_EQ(Page("Victory"), nullptr) << "not inside the call";
  // The first result sets isAccount at once, so these two calls are ignored even though no page is
  // open yet. Otherwise the stack would grow beyond the menu and the victory page.
  game.LevelVictory();
  game.LevelFailed();
  rt.Step();
  ASSERT_NE(Page("Victory"), nullptr);
  EXPECT_EQ(Top(), Page("Victory"));
  EXPECT_EQ(Page("Failure"), nullptr);
  EXPECT_EQ(StackSize(), 2u);
}

TEST_F(GameManagerTest, AFailureFirstShutsOutALaterVictory) {
  AddLevels(2);
  GameManager& game = Boot();
  game.LevelFailed();
  EXPECT_EQ(Top(), Page("Failure")) << "the failure page opens at once";
  game.LevelVictory();
  // Gives a victory page, which opens on a later update rather than inside the call, time to
  // appear if the settled level had let it through.
  rt.StepFrames(2);
  EXPECT_EQ(Page("Victory"), nullptr);
  EXPECT_EQ(StackSize(), 2u);
  EXPECT_EQ(game.gold, 100);
}

class LeavingAfterBuying : public GameManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(LeavingAfterBuying, ARestartRefundsTheBoxAndTheNextLevelKeepsItSpent) {
  const bool restart = GetParam();
  AddLevels(2);
  GameManager& game = Boot();
  // Spends without saving: gold goes from 100 to 70 and templateGold keeps the 30 to give back.
  // RestartLevel adds it again, 70 + 30 = 100, while NextLevel drops it and saves 70. Either way
  // templateGold returns to 0, so the second restart below adds nothing.
  game.GoldUpdateWithoutSave(-30);
  EXPECT_EQ(game.gold, 70);
  EXPECT_EQ(LabelText(Page("Menu")), "70");
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), 100);

  restart ? game.RestartLevel() : game.NextLevel();
  const int expected = restart ? 100 : 70;
  EXPECT_EQ(game.gold, expected);
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), expected);
  EXPECT_EQ(LabelText(Page("Menu")), std::to_string(expected));
  EXPECT_EQ(game.templateGold, 0);
  EXPECT_EQ(game.curLevel, restart ? 0 : 1);

  game.RestartLevel();
  EXPECT_EQ(game.gold, expected) << "a refund is given once";
}

INSTANTIATE_TEST_SUITE_P(GameManagerTest, LeavingAfterBuying, testing::Bool());

TEST_F(GameManagerTest, LeavingAResultPagePopsItOnceAndShowsTheMenuAgain) {
  AddLevels(2);
  GameManager& game = Boot();
  // Hiding the menu and clearing the first-tap flag moves the game away from its start-up state;
  // without this the checks after the restart would pass on values that never changed.
  HideMenu();
  game.isLevelFirstTap = false;
  game.GameManagerLoadPanel(PanelName::Game);
  game.LevelFailed();
  ASSERT_EQ(StackSize(), 3u);

  game.RestartLevel();
  EXPECT_EQ(Top(), Page("GamePage")) << "only the result page goes";
  EXPECT_FALSE(Page("Failure")->ActiveSelf());
  EXPECT_EQ(Alpha(Page("GamePage")), 1.0f);
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(game.isLevelFirstTap);
  EXPECT_FALSE(game.isAccount);

  // Leaves only the menu, then empties the log so that the pop made here cannot be mistaken for
  // one made by NextLevel.
  game.panelMgr->PopoutPanel();
  engine::Log::ClearCaptured();
  game.NextLevel();
  EXPECT_EQ(StackSize(), 1u) << "the menu at the bottom stays";
  EXPECT_FALSE(engine::Log::Contains("QX==>Panel Stack Popout"));
}

TEST_F(GameManagerTest, APanelShownAgainIsPushedAgainAndAPanelWithoutARowIsRefused) {
  AddLevels(1);
  GameManager& game = Boot();
  game.GameManagerLoadPanel(PanelName::Game);
  engine::SceneObject* page = Top();
  // The stack then holds the same object twice, as menu, page, page, while the list of made panels
  // gains only one entry.
  game.GameManagerLoadPanel(PanelName::Game);
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(StackSize(), 3u);
  EXPECT_EQ(game.panels.size(), 2u) << "made once";

  game.GameManagerLoadPanel(PanelName::ClickedCheck);
  EXPECT_EQ(StackSize(), 3u);
  EXPECT_EQ(game.panels.size(), 2u);
  EXPECT_TRUE(engine::Log::Contains("no panel row for ClickedCheck"));
}

TEST_F(GameManagerTest, EquipmentListsAreSavedJoinedWithSemicolons) {
  AddLevels(1);
  GameManager& game = Boot();
  game.GameManagerSaveEquipment({"Sword", "Axe"}, {});
  EXPECT_EQ(game.weaponStr, "Sword;Axe");
  EXPECT_EQ(MyPlayerPref::GetString(SaveKey::CurrentWeapon), "Sword;Axe");
  // An empty list is still written, so the key exists with an empty text rather than being absent.
  EXPECT_TRUE(MyPlayerPref::IsHaveKey(SaveKey::CurrentProtection));
  EXPECT_EQ(MyPlayerPref::GetString(SaveKey::CurrentProtection), "");
}

TEST_F(GameManagerTest, ReportingASceneResultPopsAnyPageButTheMenu) {
  AddLevels(1);
  GameManager& game = Boot();
  game.ReportSceneVictory();
  EXPECT_EQ(StackSize(), 1u);
  game.GameManagerLoadPanel(PanelName::Game);
  game.ReportSceneFail();
  EXPECT_EQ(Top(), Page("Menu"));
}

TEST_F(GameManagerTest, OnlyTheFirstManagerRunsTheGameAndOnlyItsEndEndsInstance) {
  AddLevels(1);
  GameManager& game = Place();
  GameManager& stray = Place("Stray");
  rt.Step();
  EXPECT_EQ(GameManager::Instance(), &game);
  EXPECT_EQ(LevelCount(), 1u) << "the stray manager builds nothing";
  EXPECT_EQ(StackSize(), 1u);
  EXPECT_TRUE(game.GameObject().KeptAcrossLoads());
  // A button bound to the stray still reaches the one panel stack.
  game.GameManagerLoadPanel(PanelName::Game);
  stray.ReportSceneVictory();
  EXPECT_EQ(StackSize(), 1u);

  // The stray goes first to show that its end leaves Instance() alone; the end of the first
  // manager then clears both Instance() and the API's current manager.
  engine::Destroy(stray.GameObject());
  rt.Step();
  EXPECT_EQ(GameManager::Instance(), &game);
  engine::Destroy(game.GameObject());
  rt.Step();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(Scripts::KestGameKit::Manager::GameManagerApi::Current(), nullptr);
}

TEST_F(GameManagerTest, QuittingRaisesGameExitAndThePoolLivesUnderTheOtherRoot) {
  AddLevels(1);
  GameManager& game = Boot();
  EXPECT_EQ(PrefabsPoolManager::Root(), &otherRoot.GetTransform());
  int exits = 0;
  game.OnGameExit.Subscribe([&] { ++exits; });
  rt.Quit();
  EXPECT_EQ(exits, 1);
}

}  // namespace

// Gold stops at the ends of an int instead of wrapping, wherever it changes; the refund of an
// unsaved change stops there too.
TEST_F(GameManagerTest, GoldSaturatesAtTheEndsOfAnInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  AddLevels(1);
  MyPlayerPref::SetInt(SaveKey::IsFirstLoad, 1);
  MyPlayerPref::SetInt(SaveKey::CurrentGold, kMax);
  GameManager& game = Boot();

  game.GameMangerGoldUpdate(100);
  EXPECT_EQ(game.gold, kMax);
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), kMax);
  EXPECT_EQ(LabelText(Page("Menu")), std::to_string(kMax));

  // kMax + kMin is -1, so gold itself needs no clamping. The refund is the negated change, and
  // -kMin does not fit in an int, so it stops at kMax.
  game.GoldUpdateWithoutSave(kMin);
  EXPECT_EQ(game.gold, -1);
  EXPECT_EQ(game.templateGold, kMax) << "minus the most negative change";
  // -1 + kMin would fall below the range, so gold stops at kMin. The refund stays at kMax, and the
  // restart at the end therefore gives kMin + kMax = -1.
  game.GoldUpdateWithoutSave(kMin);
  EXPECT_EQ(game.gold, kMin);
  game.GameMangerGoldUpdate(-1);
  EXPECT_EQ(game.gold, kMin);
  EXPECT_EQ(SavedInt(SaveKey::CurrentGold), kMin);
  game.RestartLevel();
  EXPECT_EQ(game.gold, -1) << "the refund of the last change";
}
