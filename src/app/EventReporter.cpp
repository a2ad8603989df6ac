/*
 * Turns looks at the game's managers into one-line reports by comparing the current state with
 * what the last look stored. Observe checks the level, the settled flag, the panels and the gold
 * in that order, and each check updates its own remembered value. Lines go out through Print,
 * which also feeds the optional listener. Nothing is reported until a GameManager exists.
 */
#include "app/EventReporter.h"

#include "game/GameManager.h"
#include "kit/manager/PanelManager.h"
#include "kit/manager/SceneManager.h"
#include "kit/ui/FailurePanel.h"
#include "kit/ui/VictoryPanel.h"

namespace app {
namespace {

using Scripts::KestGameKit::Manager::PanelManager;
using Scripts::KestGameKit::Manager::SceneManager;
using Scripts::KestGameKit::UI::Panel::FailurePanel;
using Scripts::KestGameKit::UI::Panel::VictoryPanel;

// "Level3(Clone)" becomes "Level3"; a name that is nothing but the suffix is kept, so the result
// is not empty.
std::string WithoutCloneSuffix(std::string name) {
  static const std::string suffix = "(Clone)";
  if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  return name;
}

// The outcome the page on top tells, or nothing while no result page is up.
std::optional<std::string> OutcomeOnTop() {
  engine::SceneObject* top = PanelManager::Instance()->CurrentPanel();
  if (!top) return std::nullopt;
  if (top->GetComponent<VictoryPanel>()) return "victory";
  if (top->GetComponent<FailurePanel>()) return "failure";
  return std::nullopt;
}

}  // namespace

void EventReporter::Observe() {
  if (!GameManager::Instance()) return;
  std::vector<Page> stack;
  for (const auto& panel : PanelManager::Instance()->Panels())
    stack.push_back(panel ? Page{panel->GetInstanceID(), panel->Name()} : Page{0, "null"});
  ReportLevel();
  ReportSettled();
  ReportPanels(stack);
  ReportGold();
}

void EventReporter::ReportLevel() {
  auto* scene = SceneManager::Instance()->CurrentSceneRoot();
  if (!scene || scene == scene_.Get()) return;
  scene_.Reset(scene);
  Print("level entered: " + WithoutCloneSuffix(scene->GameObject().Name()) + " (index " +
        std::to_string(GameManager::Instance()->curLevel) + ")");
}

// A victory opens its page a tween update after the level is settled, so the outcome may
// only show on a later frame.
void EventReporter::ReportSettled() {
  const bool settled = GameManager::Instance()->isAccount;
  // Only the change from false to true arms the report, so a level that stays settled is announced
  // once.
  if (settled && !settled_) outcomePending_ = true;
  if (outcomePending_) {
    if (auto outcome = OutcomeOnTop()) {
      Print("level settled: " + *outcome);
      outcomePending_ = false;
    } else if (!settled) {
      // The flag dropped before a result page showed, so the line goes out without an outcome.
      Print("level settled");
      outcomePending_ = false;
    }
  }
  settled_ = settled;
}

void EventReporter::ReportPanels(const std::vector<Page>& stack) {
  // Pages shared from the bottom up are left alone: going from A, B, C to A, D prints C popped, B
  // popped, D pushed.
  size_t common = 0;
  while (common < stack.size() && common < stack_.size() && stack[common].id == stack_[common].id) ++common;
  for (size_t i = stack_.size(); i-- > common;) Print("panel popped: " + stack_[i].name);
  for (size_t i = common; i < stack.size(); ++i) Print("panel pushed: " + stack[i].name);
  stack_ = stack;
}

void EventReporter::ReportGold() {
  const int gold = GameManager::Instance()->gold;
  // Empty on the first look, so the starting amount is printed too.
  if (gold_ && *gold_ == gold) return;
  gold_ = gold;
  Print("gold: " + std::to_string(gold));
}

void EventReporter::Print(const std::string& line) {
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);
  if (listener_) listener_(line);
}

}  // namespace app
