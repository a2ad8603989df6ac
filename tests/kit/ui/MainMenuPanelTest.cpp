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
