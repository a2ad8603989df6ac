#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace engine {

/// What a pointer event tells its handlers. Positions are screen pixels, origin at the
/// bottom left. Handlers get it by const reference for the length of the call only.
struct PointerEventData {
  /// Where the pointer is now.
  Vector2 position{0.0f};
  /// Where the current (or last) press began.
  Vector2 pressPosition{0.0f};
  /// Movement since the pointer was last looked at.
  Vector2 delta{0.0f};
  /// The object that took the current press; null when it took none or is gone.
  Ref<SceneObject> pressedObject;
  /// The element under the pointer (the graphic's object), before any bubbling; may be null.
  Ref<SceneObject> hitObject;
  /// Whether the pointer is held down at the time of the event.
  bool held = false;
};

}  // namespace engine
