#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Scripts::KestGameKit::Tools {
class HealthObject;
class Trap;
}  // namespace Scripts::KestGameKit::Tools

namespace app {

/// Watches the kit's gameplay components in whatever scene runs (the demo arena, mostly) and
/// prints one line per death, with what dealt it, and at the end a summary of the deaths,
/// hits and bullets. Scenes without health objects print nothing.
/// It learns of new components from the runtime as they join the scene, so a frame in which
/// nothing was made costs it nothing. It must go before the runtime it watches.
class GameplayReporter {
public:
  GameplayReporter(engine::Runtime& runtime, std::FILE* out);
  ~GameplayReporter();
  GameplayReporter(const GameplayReporter&) = delete;
  GameplayReporter& operator=(const GameplayReporter&) = delete;

  /// Picks up health objects and traps made since the last look; called after every frame.
  void Observe();
  /// The summary line; nothing when no health object was ever seen.
  void PrintSummary();
  /// Also hands every death line to `listener` (the shot writer shoots each one).
  void SetListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

private:
  void Watch(Scripts::KestGameKit::Tools::HealthObject& health);
  void Watch(Scripts::KestGameKit::Tools::Trap& trap);
  void ReportDead(Scripts::KestGameKit::Tools::HealthObject& health);
  void Print(const std::string& line);

  engine::Runtime& runtime_;
  std::FILE* out_;
  std::function<void(const std::string&)> listener_;
  uint64_t watch_ = 0;
  // Components that joined the scene since the last look; looked at once their object is
  // complete, at the end of the frame.
  std::vector<engine::Ref<engine::Component>> arrived_;
  // The scene's events may outlive this reporter; its subscriptions check this first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::set<int> watched_;  // instance ids of the components already subscribed to
  // What touched a health object last in this frame: a trap raises its contact just before
  // it deals damage, so a death reported after it was dealt by it.
  std::string lastContact_;
  bool sawHealth_ = false;
  int deaths_ = 0;
  int trapDeaths_ = 0;
  int shotDeaths_ = 0;
  int hits_ = 0;
};

}  // namespace app
