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
  // firing) or fire it again, and the list must not move under the walk. Taking the listeners
  // first means a listener that fires its own name again cannot run itself without end.
  std::vector<Callback> taken;
  std::vector<uint64_t> takenSerials;  // ascending, as the list is
  for (Listener& listener : found->second) {
    if (listener.firing) continue;
    listener.firing = true;
    taken.push_back(listener.action);
    takenSerials.push_back(listener.serial);
  }
  if (taken.empty()) return;
  auto isTaken = [&takenSerials](const Listener& l) {
    return std::binary_search(takenSerials.begin(), takenSerials.end(), l.serial);
  };

  try {
    for (const Callback& action : taken) action();
  } catch (...) {
    // Nothing is forgotten: the whole list waits for the next firing.
    if (auto list = listenerDict.find(eventName); list != listenerDict.end())
      for (Listener& l : list->second)
        if (isTaken(l)) l.firing = false;
    throw;
  }

  found = listenerDict.find(eventName);
  if (found == listenerDict.end()) return;
  std::erase_if(found->second, isTaken);
  if (found->second.empty()) listenerDict.erase(found);
}

size_t EventManager::ListenerCount(const std::string& key) const {
  auto found = listenerDict.find(key);
  return found == listenerDict.end() ? 0 : found->second.size();
}

}  // namespace Scripts::KestGameKit::Manager
