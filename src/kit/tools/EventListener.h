#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/WiredEvent.h"

namespace Scripts::KestGameKit::MyEvent {

/// The designer's end of a named event: registers with the event manager under `eventName`
/// whenever it is enabled, and when that name fires calls its wired `OnEventFired`. The
/// manager forgets listeners once they fire, so each enabling hears one firing; a firing
/// that comes while the component is disabled is used up without calling anything.
class EventListener final : public engine::Behaviour {
  ENGINE_COMPONENT(EventListener)

public:
  std::string eventName;
  engine::WiredEvent OnEventFired;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  /// Whether a registration is waiting for the next firing.
  bool IsListening() const { return listening; }

private:
  void Heard();

  bool listening = false;
};

}  // namespace Scripts::KestGameKit::MyEvent
