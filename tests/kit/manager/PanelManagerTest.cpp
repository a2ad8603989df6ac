/*
 * Checks a stack of UI pages in which the last one pushed is current. Loading gives the stack a
 * page object under a name, and a later popup by that name pushes the same object again. The last
 * argument says whether the page below stays as it is (true) or is hidden (false). Hiding works
 * through the page's opacity group, while popping deactivates the page object and shows the one
 * below.
 */
#include "kit/manager/PanelManager.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OpacityGroup.h"
#include "kit/logging/MyLogger.h"

using Scripts::KestGameKit::Data::PanelName;
using Scripts::KestGameKit::Manager::PanelManager;

namespace {

/// Writes a log line when its page comes up, to see where the stack's push line lands.
class LogOnEnable final : public engine::Behaviour {
  ENGINE_COMPONENT(LogOnEnable)

public:
  void OnEnable() override { Scripts::KestGameKit::LoggerSTD::MyLogger::Log(Name() + " is up"); }
};

class PanelManagerTest : public testing::Test {
protected:
  PanelManagerTest() { engine::Application::SetDevelopmentBuild(true); }

  // The opacity group is added here because hiding and showing act on it, and Group() dereferences
  // it unchecked.
  engine::SceneObject& Page(const std::string& name) {
    auto& page = rt.CreateObject(name);
    page.AddComponent<engine::OpacityGroup>();
    return page;
  }
  static engine::OpacityGroup& Group(engine::SceneObject& page) { return *page.GetComponent<engine::OpacityGroup>(); }
  // Visible and Hidden are not opposites: a page at alpha 0.5 is neither, so a half-done change
  // fails both checks.
  static bool Visible(engine::SceneObject& page) { return Group(page).Alpha() == 1.0f && Group(page).Interactable(); }
  static bool Hidden(engine::SceneObject& page) { return Group(page).Alpha() == 0.0f && !Group(page).Interactable(); }

  engine::Runtime rt;
  PanelManager& stack = *PanelManager::Instance();
  // Declared after rt because Page() creates its object there. The menu is not loaded yet, so each
  // test starts with an empty stack.
  engine::SceneObject& menu = Page("Menu");
};

TEST_F(PanelManagerTest, APageOverTheMenuHidesItAndPoppingShowsItAgain) {
  engine::SceneObject& victory = Page("Victory");
  ASSERT_TRUE(stack.LoadPanel(PanelName::MainMenu, menu, false));
  ASSERT_TRUE(stack.LoadPanel(PanelName::Victory, victory, false));
  EXPECT_TRUE(Hidden(menu));
  EXPECT_TRUE(menu.ActiveSelf()) << "hiding leaves the page active";
  // Only alpha and interactability change on hiding; the raycast flag keeps its value.
  EXPECT_TRUE(Group(menu).BlocksRaycasts());
  EXPECT_EQ(stack.CurrentPanel(), &victory);

  stack.PopoutPanel();
  EXPECT_TRUE(Visible(menu));
  EXPECT_FALSE(victory.ActiveSelf());
  EXPECT_EQ(stack.CurrentPanel(), &menu);
  EXPECT_TRUE(engine::Log::Contains("QX==>Panel Stack Push Victory"));
  EXPECT_TRUE(engine::Log::Contains("QX==>Panel Stack Popout Victory"));
}

TEST_F(PanelManagerTest, APopupLeavesThePageBelowAsItWas) {
  stack.LoadPanel(PanelName::MainMenu, menu, false);
  // Half alpha differs from both the hidden 0 and the shown 1, so either change to the menu would
  // be noticed.
  Group(menu).SetAlpha(0.5f);
  engine::SceneObject& check = Page("Check");
  stack.LoadPanel(PanelName::ClickedCheck, check, true);
  EXPECT_EQ(Group(menu).Alpha(), 0.5f);
  EXPECT_TRUE(Group(menu).Interactable());
}

TEST_F(PanelManagerTest, ShowingALoadedPanelAgainPushesAndActivatesTheSameObject) {
  engine::SceneObject& game = Page("Game");
  stack.LoadPanel(PanelName::MainMenu, menu, false);
  stack.LoadPanel(PanelName::Game, game, false);
  game.SetActive(false);
  // The stack is menu, game. The push first hides the top, which is game itself, then adds game
  // again, giving menu, game, game.
  stack.PopupPanel(PanelName::Game, false);
  EXPECT_TRUE(game.ActiveSelf());
  EXPECT_TRUE(Hidden(game)) << "as the top it hid itself, and pushing it again does not restore it";
  ASSERT_EQ(stack.Panels().size(), 3u);
  EXPECT_EQ(stack.Panels()[1], stack.Panels()[2]);
}

TEST_F(PanelManagerTest, ShowingAPanelAgainLogsThePushAfterThePageCameUp) {
  engine::SceneObject& game = Page("Game");
  game.AddComponent<LogOnEnable>();
  stack.LoadPanel(PanelName::MainMenu, menu, false);
  stack.LoadPanel(PanelName::Game, game, false);
  // Popping makes the page inactive, so the next popup really enables it and OnEnable runs again.
  stack.PopoutPanel();
  // Cleared so that the exact comparison below sees only the lines of this one popup.
  engine::Log::ClearCaptured();
  stack.PopupPanel(PanelName::Game, false);
  std::vector<std::string> lines;
  for (const auto& entry : engine::Log::Captured()) lines.push_back(entry.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Game is up", "QX==>Panel Stack Push Game"}));
}

TEST_F(PanelManagerTest, MisuseChangesNothing) {
  // A null page is refused without a log line, unlike the misuses further down.
  EXPECT_FALSE(stack.LoadPanel(PanelName::Victory, nullptr, false));
  EXPECT_TRUE(engine::Log::Captured().empty());
  EXPECT_EQ(stack.CurrentPanel(), nullptr);

  stack.PopoutPanel();
  EXPECT_TRUE(engine::Log::Contains("QX==>Panel Stack Empty"));

  stack.LoadPanel(PanelName::MainMenu, menu, false);
  stack.PopupPanel(PanelName::Failure, false);
  EXPECT_TRUE(engine::Log::Contains("Failure is not loaded"));
  EXPECT_EQ(stack.Panels().size(), 1u);
  // The menu is still shown, so an unknown name is turned away before the top page gets hidden.
  EXPECT_TRUE(Visible(menu));
}

}  // namespace
