#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace Scripts::KestGameKit::MyEvent {

/// The target of animation events: a clip calls `AE_TriggerEvent` by name with an event
/// name, and the event manager fires that name's listeners once.
class EventTrigger final : public engine::Behaviour {
  ENGINE_COMPONENT(EventTrigger)

public:
  void Reflect(engine::FieldVisitor& v) override;

  /// Fires `eventName` through the event manager; a name nobody listens for does nothing.
  void AE_TriggerEvent(const std::string& eventName);
};

}  // namespace Scripts::KestGameKit::MyEvent
