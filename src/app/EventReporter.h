#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "kit/scene/BaseScene.h"

namespace app {

/// Watches the game from outside, frame by frame, and prints one line for each thing a
/// player would notice: a level entered, a panel pushed or popped, the gold changing, a
/// level settled. It reads the game's state rather than its log, which only development
/// builds write.
class EventReporter {
public:
  explicit EventReporter(std::FILE* out) : out_(out) {}

  /// Compares the game with the last look and prints what changed.
  void Observe();
  /// Also hands every printed line to `listener` (the shot writer shoots each event).
  void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
  struct Page {
    int id;
    std::string name;
  };

  void ReportLevel();
  void ReportSettled();
  void ReportPanels(const std::vector<Page>& stack);
  void ReportGold();
  void Print(const std::string& line);

  std::FILE* out_;
  std::function<void(const std::string&)> listener_;
  engine::Ref<Scripts::KestGameKit::Scene::BaseScene> scene_;
  std::vector<Page> stack_;
  std::optional<int> gold_;
  bool settled_ = false;
  bool outcomePending_ = false;
};

}  // namespace app
