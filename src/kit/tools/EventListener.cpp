#include "kit/tools/EventListener.h"

#include "kit/manager/EventManager.h"

namespace Scripts::KestGameKit::MyEvent {

void EventListener::Reflect(engine::FieldVisitor& v) {
  v.Field("eventName", eventName);
  v.Field("OnEventFired", OnEventFired);
  v.Field("listening", listening);
}

void EventListener::OnEnable() {
  // Enabled again before its name fired: the waiting registration still serves.
  if (listening || eventName.empty()) return;
  listening = true;
  // The manager keeps the callback past this component's life; the handle tells it apart.
  engine::Ref<EventListener> self(this);
  Manager::EventManager::Instance()->RegisterListener(eventName, [self] {
    if (self) self->Heard();
  });
}

void EventListener::Heard() {
  listening = false;
  if (IsActiveAndEnabled()) OnEventFired.Invoke("EventListener '" + Name() + "' " + eventName);
}

}  // namespace Scripts::KestGameKit::MyEvent
