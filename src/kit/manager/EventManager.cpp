#include "kit/manager/EventManager.h"

#include <algorithm>

namespace Scripts::KestGameKit::Manager {

engine::RuntimeStatic<std::unique_ptr<EventManager>> EventManager::_instance;

EventManager* EventManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<EventManager>(new EventManager());
  return _instance.Get().get();
}

void EventManager::RegisterListener(const std::string& key, Callback action) {
  listenerDict[key].push_back(Listener{nextSerial++, std::move(action)});
}

void EventManager::TriggerEvent(const std::string& eventName) {
  auto found = listenerDict.find(eventName);
  if (found == listenerDict.end()) return;
  // Walk a snapshot: a listener may register for this very name (it then waits for the next
  // firing) or fire it again, and the list must not move under the walk.
  const std::vector<Listener> firing = found->second;
  for (const Listener& listener : firing) listener.action();

  found = listenerDict.find(eventName);
  if (found == listenerDict.end()) return;
  const uint64_t lastFired = firing.back().serial;
  std::erase_if(found->second, [lastFired](const Listener& l) { return l.serial <= lastFired; });
  if (found->second.empty()) listenerDict.erase(found);
}

size_t EventManager::ListenerCount(const std::string& key) const {
  auto found = listenerDict.find(key);
  return found == listenerDict.end() ? 0 : found->second.size();
}

}  // namespace Scripts::KestGameKit::Manager
