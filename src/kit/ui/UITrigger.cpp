/*
 * Forwards pointer-down events to OnMousePress, raising it only when it has listeners.
 */
#include "kit/ui/UITrigger.h"

namespace Scripts::KestGameKit::UI::Utils {

void UITrigger::OnPointerDown(const engine::PointerEventData& e) {
  if (OnMousePress.HasListeners()) OnMousePress.Raise(e);
}

}  // namespace Scripts::KestGameKit::UI::Utils
