/*
 * Checks what panels inherit from BasePanel: named timers, one instance for each panel type, the
 * show and close hooks, and the return button. TimedPanel opens the protected timer calls and
 * records its hooks, so the tests can drive and watch them directly. Most tests need just a
 * runtime; the return button needs the booted game, because it works on the panel stack.
 */
#include "kit/ui/BasePanel.h"

#include <gtest/gtest.h>

#include "game/GameFixture.h"

using Scripts::KestGameKit::UI::Panel::BasePanel;

namespace {

// A panel type of the test's own, its timers opened up and its hooks counted.
class TimedPanel final : public BasePanel<TimedPanel> {
  ENGINE_COMPONENT(TimedPanel)

public:
  using BasePanel::GetTimer;
  using BasePanel::RegisterTimer;
  using BasePanel::RemoveTimer;
  bool Counting() const { return isCounting; }
  void StartCounting() { isCounting = true; }
  int EmptyVisits() const { return empty_visit_count; }

  int inits = 0;
  std::vector<std::string> hooks;
  void InitData() override { ++inits; }
  void OnShow() override { hooks.push_back("show"); }
  void OnClose() override { hooks.push_back("close"); }
};

class BasePanelTest : public testing::Test {
protected:
  engine::Runtime rt;
  // Creating the panel already wakes and shows it, so each test begins with one init and one show
  // recorded.
  TimedPanel& panel = rt.CreateObject("Panel").AddComponent<TimedPanel>();
};

TEST_F(BasePanelTest, ATimerCountsScaledSecondsAndRegisteringAgainRestartsIt) {
  panel.RegisterTimer("A");
  rt.StepFrames(18);
  // Eighteen frames of 1/60 s make 0.3 s.
  EXPECT_NEAR(panel.GetTimer("A"), 0.3f, 1e-4f);
  panel.RegisterTimer("A");
  EXPECT_EQ(panel.GetTimer("A"), 0.0f);
  // Registering a name again resets its time without listing it twice.
  EXPECT_EQ(panel._panelTimerName.size(), 1u);
  // A name that was never registered reads as -1, which cannot be mistaken for a timer just
  // started at 0.
  EXPECT_EQ(panel.GetTimer("B"), -1.0f);
  engine::Time::SetTimeScale(0.5f);
  rt.StepFrames(6);
  // Six frames at half speed: 6 / 60 * 0.5 = 0.05 s, counted from the restart.
  EXPECT_NEAR(panel.GetTimer("A"), 0.05f, 1e-4f);
}

TEST_F(BasePanelTest, CountingStopsWithTheLastTimerOrAfterTenEmptyFrames) {
  panel.RegisterTimer("A");
  panel.RemoveTimer("A");
  EXPECT_FALSE(panel.Counting());
  panel.RemoveTimer("never there");
  EXPECT_FALSE(panel.Counting());

  // Counting is switched on with no timer registered, so each frame is an empty visit and the
  // tenth switches it off.
  panel.StartCounting();
  rt.StepFrames(9);
  EXPECT_EQ(panel.EmptyVisits(), 9);
  EXPECT_TRUE(panel.Counting());
  rt.Step();
  EXPECT_EQ(panel.EmptyVisits(), 10);
  EXPECT_FALSE(panel.Counting());
  rt.Step();
  EXPECT_EQ(panel.EmptyVisits(), 10) << "frames without counting do nothing";
}

TEST_F(BasePanelTest, TheFirstPanelOfATypeIsItsInstanceUntilAnyOfThemIsDestroyed) {
  EXPECT_EQ(TimedPanel::Instance(), &panel);
  EXPECT_EQ(panel.inits, 1);
  TimedPanel& second = rt.CreateObject("Second").AddComponent<TimedPanel>();
  EXPECT_EQ(TimedPanel::Instance(), &panel);
  EXPECT_EQ(second.inits, 0);

  // The second panel is not the instance, yet destroying it clears the instance for the whole
  // type, even though the first panel still lives.
  engine::Destroy(second.GameObject());
  rt.Step();
  EXPECT_EQ(TimedPanel::Instance(), nullptr);
  rt.CreateObject("Third").AddComponent<TimedPanel>();
  EXPECT_EQ(TimedPanel::Instance(), nullptr) << "the flag stays for the run";
}

TEST_F(BasePanelTest, EnablingAndDisablingShowAndClose) {
  panel.GameObject().SetActive(false);
  panel.GameObject().SetActive(true);
  EXPECT_EQ(panel.hooks, (std::vector<std::string>{"show", "close", "show"}));
}

class ReturnButtonTest : public gametest::GameFixture {};

TEST_F(ReturnButtonTest, TheReturnButtonPopsTheStackThenReportsTheClose) {
  AddLevels(1);
  GameManager& game = Boot();
  auto& page = rt.CreateObject("Page", &uiRoot).AddComponent<TimedPanel>();
  game.panelMgr->LoadPanel(gametest::PanelName::Game, engine::Ref<engine::SceneObject>(&page.GameObject()), false);
  page.OnReturnButtonClicked();
  EXPECT_EQ(Top(), Page("Menu")) << "pops with nobody listening";
  EXPECT_FALSE(page.GameObject().ActiveSelf());

  // Puts the same page back on the stack, so the second click has something to pop.
  game.panelMgr->PopupPanel(gametest::PanelName::Game, false);
  size_t sizeWhenClosed = 0;
  // Takes the size at the moment of the report: 1 means the page had already been popped and only
  // Menu was left.
  page.OnPanelClosed.Subscribe([&] { sizeWhenClosed = StackSize(); });
  page.OnReturnButtonClicked();
  EXPECT_EQ(sizeWhenClosed, 1u);
}

}  // namespace
