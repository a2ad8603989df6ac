/*
 * Tests the main menu in three settings: how it finds its start button and reacts to taps, how its
 * level progress bar follows the levels won, and what its very first frame shows. The later two
 * fixtures swap their own menu into the first row of the page table, which must happen before Boot
 * makes the page. Levels are also added before Boot, since the bar takes its number of points from
 * them. Progress after a win is animated, so those tests step about a second before they read it.
 */
#include "kit/ui/MainMenuPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/PointTrigger.h"
#include "game/GameFixture.h"

using Scripts::KestGameKit::UI::Panel::MainMenuPanel;

namespace {

class MainMenuPanelTest : public gametest::GameFixture {
protected:
  // Goes through the menu's single instance, so a menu must already have been made.
  static bool IsShow() { return MainMenuPanel::Instance()->My_Animator()->GetBool("isShow"); }
};

TEST_F(MainMenuPanelTest, TheButtonIsFoundByNameAmongTheActiveDescendantsTheLastOneWinning) {
  // Four objects share the name. The one under Hidden and the last one are not active in the
  // scene, which leaves the first and the one in Box, and the later of these is taken.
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

  // The button is there, but this menu looks for "Go", so the search finds nothing.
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
  // Set back to true by hand, since the first tap cleared it; only then does a second tap that
  // cleared it again become visible.
  MainMenuPanel::Instance()->My_Animator()->SetBool("isShow", true);
  MainMenuPanel::Instance()->OnTapToStartPressed();
  EXPECT_TRUE(IsShow()) << "a second tap leaves isShow alone";
  EXPECT_EQ(Top(), Page("GamePage"));
  // Two pages, the menu and the game page above it; the pop before the second tap keeps the game
  // page from being counted twice.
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
    // The point template is a document of its own, out of reach of the paths in the menu's JSON,
    // so it is linked here in code.
    menu->Find("Bar")->GetComponent<SectionProcessBar>()->pointPrefab.Reset(point.get());
    pages->Table.front().prefeb.Reset(menu.get());
  }

  static SectionProcessBar& Bar() { return *MainMenuPanel::Instance()->levelProgress; }

  // These own the templates that the page table and the bar refer to, so they are held for as long
  // as the fixture lives.
  std::unique_ptr<engine::SceneObject> menu;
  std::unique_ptr<engine::SceneObject> point;
};

TEST_F(MenuLevelProgressTest, TheBarHasAPointPerLevelAndAdvancesWithEachLevelWon) {
  AddLevels(3);
  GameManager& game = Boot();
  rt.Step();  // the menu's first frame
  // The menu brings two points and the third is made from the point template to match the three
  // levels.
  EXPECT_EQ(Bar().pointCount, 3);
  EXPECT_EQ(Bar().fillAmount, 0.0f);
  EXPECT_EQ(Bar().triggerCount, (std::vector<int>{1, 0, 0})) << "the first level is the one reached";

  game.NextLevel();
  EXPECT_EQ(Bar().fillAmount, 0.0f) << "the advance is animated";
  rt.StepSeconds(1.0);
  // Three points leave two gaps, so one win fills 1 / 2 = 0.5 of the bar and two wins fill it
  // completely.
  EXPECT_EQ(Bar().fillAmount, 0.5f);
  EXPECT_EQ(Bar().fillImg->FillAmount(), 0.5f);
  game.NextLevel();
  rt.StepSeconds(1.0);
  // Each point has been triggered exactly once; the ones passed earlier are not triggered again by
  // a later advance.
  EXPECT_EQ(Bar().triggerCount, (std::vector<int>{1, 1, 1}));

  game.NextLevel();
  // No step comes before this check, so the return to 0 cannot be an animation. The points after
  // the first must also lose their active state.
  EXPECT_EQ(Bar().fillAmount, 0.0f) << "after the last level the bar starts again at once";
  EXPECT_FALSE(Bar().points[1]->isActive);
  EXPECT_FALSE(Bar().points[2]->isActive);
}

TEST_F(MenuLevelProgressTest, ASingleLevelShowsTwoPointsAtTheStart) {
  AddLevels(1);
  Boot();
  rt.Step();
  // One level would give a single point and no stretch to fill, so the bar keeps a minimum of two.
  EXPECT_EQ(Bar().pointCount, 2);
  EXPECT_EQ(Bar().fillAmount, 0.0f);
}

}  // namespace

namespace {

using Scripts::KestGameKit::UI::PointTrigger;
using Scripts::KestGameKit::UI::SectionProcessBar;

// A menu laid out as the game's: the points stand in a row under a layout, each with the
// looks of the game's level points.
class MenuFirstFrameTest : public gametest::GameFixture {
protected:
  // A fragment of an object without its braces or name, so the same looks can be completed as P0,
  // as P1 and as the point template.
  static constexpr const char* kLooks = R"("components": [ { "type": "RectTransform", "sizeDelta": [64, 64] },
      { "type": "PointTrigger", "activeImg": [ { "ref": "On" } ], "disactiveImg": [ { "ref": "Off" } ],
        "specialImg": [ { "ref": "Special" } ] } ],
    "children": [ { "name": "Special" }, { "name": "Off" }, { "name": "On" } ])";

  MenuFirstFrameTest() {
    // Both editor points get their own copy of the looks, with the image paths rewritten to lead
    // from the menu's root.
    std::string points = R"({ "name": "P0", )" + Retarget(kLooks, "Bar/Points/P0/") + R"( }, { "name": "P1", )" +
                         Retarget(kLooks, "Bar/Points/P1/") + " }";
    menu = engine::ContentLoader("menu").LoadTemplate(nlohmann::json::parse(R"({ "name": "Menu",
      "components": [ { "type": "RectTransform" }, { "type": "OpacityGroup" }, { "type": "AnimationController" },
        { "type": "MainMenuPanel", "levelProgress": { "ref": "Bar" } } ],
      "children": [ { "name": "Bar", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
          "sizeDelta": [600, 28] },
          { "type": "SectionProcessBar", "points": [ { "ref": "Bar/Points/P0" }, { "ref": "Bar/Points/P1" } ],
            "pointRoot": { "ref": "Bar/Points" }, "fillImg": { "ref": "Bar/Fill" } } ],
        "children": [ { "name": "Fill", "components": [ { "type": "Image" } ] },
          { "name": "Points", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 0.5],
              "anchorMax": [0.5, 0.5], "sizeDelta": [900, 110] },
              { "type": "HorizontalLayout", "childAlignment": "MiddleCenter", "childForceExpandWidth": true } ],
            "children": [ )" + points + R"( ] } ] } ] })"));
    // Here the looks are used as they stand, because the three images are direct children of the
    // template's own root.
    point = engine::ContentLoader("point").LoadTemplate(nlohmann::json::parse(std::string(R"({ "name": "Point", )") + kLooks + " }"));
    menu->Find("Bar")->GetComponent<SectionProcessBar>()->pointPrefab.Reset(point.get());
    pages->Table.front().prefeb.Reset(menu.get());
  }

  // The editor points name their images from the menu's root; the template's from its own.
  static std::string Retarget(std::string looks, const std::string& prefix) {
    // Turns "ref": "On" into "ref": "Bar/Points/P0/On" and leaves the child's "name" entry alone,
    // since the search includes the "ref" key. Each name must occur as a ref in the text: when
    // nothing is found, replace gets npos and throws.
    for (const char* name : {"On", "Off", "Special"}) {
      const std::string from = std::string("\"ref\": \"") + name + "\"";
      looks.replace(looks.find(from), from.size(), "\"ref\": \"" + prefix + name + "\"");
    }
    return looks;
  }

  static SectionProcessBar& Bar() { return *MainMenuPanel::Instance()->levelProgress; }
  static bool Shows(const PointTrigger& p, const char* look) { return p.GameObject().Find(look)->ActiveSelf(); }
  // Measured on the screen rather than in local coordinates, so it shows where the layout has
  // really put the point.
  static float CentreX(const PointTrigger& p) { return p.GetComponent<engine::RectTransform>()->ScreenRect().Center().x; }

  std::unique_ptr<engine::SceneObject> menu;
  std::unique_ptr<engine::SceneObject> point;
};

// The boot's first frame makes the menu and draws it: the progress is already there, not a
// frame later, with every point in its place and the current level highlighted.
TEST_F(MenuFirstFrameTest, TheFrameThatMakesTheMenuDrawsTheProgressLaidOutAndTheCurrentLevelHighlighted) {
  AddLevels(3);
  GameManager& game = Boot();
  // No step is made between Boot and these checks; an extra one would hide a bar that was only
  // filled in a frame later.
  ASSERT_TRUE(Bar().isGenerated);
  ASSERT_EQ(Bar().points.size(), 3u);
  const PointTrigger& first = *Bar().points[0];
  const PointTrigger& middle = *Bar().points[1];
  const PointTrigger& last = *Bar().points[2];
  EXPECT_TRUE(Shows(first, "Special")) << "the level being played";
  EXPECT_TRUE(Shows(middle, "Off") && !Shows(middle, "On") && !Shows(middle, "Special"));
  EXPECT_TRUE(Shows(last, "Off"));
  EXPECT_FLOAT_EQ(CentreX(middle) - CentreX(first), 300.0f) << "three equal slots of the 900-pixel row";
  EXPECT_FLOAT_EQ(CentreX(last) - CentreX(middle), 300.0f);

  rt.Step();
  EXPECT_TRUE(Shows(first, "Special")) << "the page's own first frame changes nothing";
  // Still a single trigger for the first point: the page's own first frame must not set the
  // progress a second time.
  EXPECT_EQ(Bar().triggerCount, (std::vector<int>{1, 0, 0}));

  // A second level's menu says the same after the win, as it always did.
  game.NextLevel();
  rt.StepSeconds(1.0);
  // The highlight moves to the level now being played, and the one just won changes from its
  // special look to the active one.
  EXPECT_TRUE(Shows(middle, "Special"));
  EXPECT_TRUE(Shows(first, "On"));
}

}  // namespace
