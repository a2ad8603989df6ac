#include "kit/ui/MainMenuPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameFixture.h"

using Scripts::KestGameKit::UI::Panel::MainMenuPanel;

namespace {

class MainMenuPanelTest : public gametest::GameFixture {
protected:
  static bool IsShow() { return MainMenuPanel::Instance()->My_Animator()->GetBool("isShow"); }
};

TEST_F(MainMenuPanelTest, TheButtonIsFoundByNameAmongTheActiveDescendantsTheLastOneWinning) {
  auto menu = engine::ContentLoader("menu").LoadTemplate(nlohmann::json::parse(R"({ "name": "Menu",
    "components": [ { "type": "MainMenuPanel" } ],
    "children": [
      { "name": "TapToStart", "components": [ { "type": "Button" } ] },
      { "name": "Box", "children": [ { "name": "TapToStart", "components": [ { "type": "Button" } ] } ] },
      { "name": "Hidden", "active": false, "children": [
        { "name": "TapToStart", "components": [ { "type": "Button" } ] } ] },
      { "name": "TapToStart", "active": false, "components": [ { "type": "Button" } ] } ] })"));
  engine::SceneObject& copy = engine::Instantiate(*menu);
  EXPECT_EQ(MainMenuPanel::Instance()->tapToStartButton, copy.Find("Box/TapToStart"));

  auto bare = engine::ContentLoader("bare").LoadTemplate(nlohmann::json::parse(R"({ "name": "Bare",
    "components": [ { "type": "MainMenuPanel", "btnStartName": "Go" } ],
    "children": [ { "name": "TapToStart", "components": [ { "type": "Button" } ] } ] })"));
  auto& other = engine::Instantiate(*bare);
  EXPECT_FALSE(other.GetComponent<MainMenuPanel>()->tapToStartButton) << "no match leaves it unset";
}

TEST_F(MainMenuPanelTest, TheFirstTapOfALevelHidesTheMenuAndEveryTapAsksForTheGamePage) {
  AddLevels(1);
  GameManager& game = Boot();
  EXPECT_TRUE(IsShow());
  MainMenuPanel::Instance()->tapToStartButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(game.isLevelFirstTap);
  EXPECT_FALSE(IsShow());
  EXPECT_EQ(Top(), Page("GamePage"));
  EXPECT_TRUE(MainMenuPanel::Instance()->tapToStartButton->ActiveSelf()) << "the button itself stays";

  game.panelMgr->PopoutPanel();
  MainMenuPanel::Instance()->My_Animator()->SetBool("isShow", true);
  MainMenuPanel::Instance()->OnTapToStartPressed();
  EXPECT_TRUE(IsShow()) << "a second tap leaves isShow alone";
  EXPECT_EQ(Top(), Page("GamePage"));
  EXPECT_EQ(StackSize(), 2u);
}

}  // namespace

namespace {

using Scripts::KestGameKit::UI::SectionProcessBar;

// The fixture's menu with a level progress bar of two editor points.
class MenuLevelProgressTest : public gametest::GameFixture {
protected:
  MenuLevelProgressTest() {
    menu = engine::ContentLoader("menu").LoadTemplate(nlohmann::json::parse(R"({ "name": "Menu",
      "components": [ { "type": "OpacityGroup" }, { "type": "AnimationController" },
        { "type": "MainMenuPanel", "levelProgress": { "ref": "Bar" } } ],
      "children": [ { "name": "Bar", "components": [ { "type": "SectionProcessBar",
          "points": [ { "ref": "Bar/P0" }, { "ref": "Bar/P1" } ], "pointRoot": { "ref": "Bar" },
          "fillImg": { "ref": "Bar/Fill" } } ],
        "children": [ { "name": "Fill", "components": [ { "type": "Image" } ] },
          { "name": "P0", "components": [ { "type": "PointTrigger" } ] },
          { "name": "P1", "components": [ { "type": "PointTrigger" } ] } ] } ] })"));
    point = engine::ContentLoader("point").LoadTemplate(
        nlohmann::json::parse(R"({ "name": "Point", "components": [ { "type": "PointTrigger" } ] })"));
    menu->Find("Bar")->GetComponent<SectionProcessBar>()->pointPrefab.Reset(point.get());
    pages->Table.front().prefeb.Reset(menu.get());
  }

  static SectionProcessBar& Bar() { return *MainMenuPanel::Instance()->levelProgress; }

  std::unique_ptr<engine::SceneObject> menu;
  std::unique_ptr<engine::SceneObject> point;
};

TEST_F(MenuLevelProgressTest, TheBarHasAPointPerLevelAndAdvancesWithEachLevelWon) {
  AddLevels(3);
  GameManager& game = Boot();
  rt.Step();  // the menu's first frame
  EXPECT_EQ(Bar().pointCount, 3);
  EXPECT_EQ(Bar().fillAmount, 0.0f);
  EXPECT_EQ(Bar().triggerCount, (std::vector<int>{1, 0, 0})) << "the first level is the one reached";

  game.NextLevel();
  EXPECT_EQ(Bar().fillAmount, 0.0f) << "the advance is animated";
  rt.StepSeconds(1.0);
  EXPECT_EQ(Bar().fillAmount, 0.5f);
  EXPECT_EQ(Bar().fillImg->FillAmount(), 0.5f);
  game.NextLevel();
  rt.StepSeconds(1.0);
  EXPECT_EQ(Bar().triggerCount, (std::vector<int>{1, 1, 1}));

  game.NextLevel();
  EXPECT_EQ(Bar().fillAmount, 0.0f) << "after the last level the bar starts again at once";
  EXPECT_FALSE(Bar().points[1]->isActive);
  EXPECT_FALSE(Bar().points[2]->isActive);
}

TEST_F(MenuLevelProgressTest, ASingleLevelShowsTwoPointsAtTheStart) {
  AddLevels(1);
  Boot();
  rt.Step();
  EXPECT_EQ(Bar().pointCount, 2);
  EXPECT_EQ(Bar().fillAmount, 0.0f);
}

}  // namespace
