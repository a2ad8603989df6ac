/*
 * Passes an event name straight to the shared event manager and keeps no state of its own between
 * calls.
 */
#include "kit/tools/EventTrigger.h"

#include "kit/manager/EventManager.h"

namespace Scripts::KestGameKit::MyEvent {

void EventTrigger::Reflect(engine::FieldVisitor& v) { v.Op("AE_TriggerEvent", this, &EventTrigger::AE_TriggerEvent); }

void EventTrigger::AE_TriggerEvent(const std::string& eventName) {
  Manager::EventManager::Instance()->TriggerEvent(eventName);
}

}  // namespace Scripts::KestGameKit::MyEvent
