#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticState.h"

namespace Scripts::KestGameKit::Manager {

/// Named one-shot events: listeners registered under a name run once, at the next firing of
/// that name, and are then forgotten.
class EventManager {
public:
  using Callback = std::function<void()>;

  static EventManager* Instance();

  /// The same callback registered twice runs twice.
  void RegisterListener(const std::string& key, Callback action);
  /// Runs the name's listeners in registration order, then forgets them. Nothing happens for
  /// a name without listeners. A listener that fires the name again from inside starts a
  /// firing of only those listeners that the outer one has not taken, so each registration
  /// still runs once. A listener that throws stops the firing and keeps every listener of the
  /// name registered.
  void TriggerEvent(const std::string& eventName);

  /// How many listeners wait for the name.
  size_t ListenerCount(const std::string& key) const;

private:
  /// The serial tells the listeners of one firing apart from any registered while it runs;
  /// `firing` marks those a firing under way has taken, so a nested firing leaves them alone.
  struct Listener {
    uint64_t serial;
    Callback action;
    bool firing = false;
  };

  EventManager() = default;

  static engine::RuntimeStatic<std::unique_ptr<EventManager>> _instance;

  std::unordered_map<std::string, std::vector<Listener>> listenerDict;
  uint64_t nextSerial = 0;
};

}  // namespace Scripts::KestGameKit::Manager
