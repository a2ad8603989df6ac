#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEventData.h"

namespace Scripts::KestGameKit::UI::Utils {

/// Turns a pointer-down on its UI element into an event for code subscribers.
class UITrigger final : public engine::Behaviour {
  ENGINE_COMPONENT(UITrigger)

public:
  using PointerEventHandler = engine::Event<const engine::PointerEventData&>;

  PointerEventHandler OnMousePress;

  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace Scripts::KestGameKit::UI::Utils
