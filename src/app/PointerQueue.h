#pragma once
#include <deque>
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace app {

/// One pointer event as the script language writes it: "press", "move" or "release".
struct PointerEvent {
  std::string_view verb;
  engine::Vector2 position{0.0f};
};

/// Pointer events gathered between frames (a window delivers several at once), handed on one
/// a frame, so a recording of them replays frame for frame. A move waiting behind another
/// move replaces it: only where the pointer got to matters, and the queue keeps up.
class PointerQueue {
public:
  void Push(std::string_view verb, engine::Vector2 position);
  /// The oldest waiting event, or nothing.
  std::optional<PointerEvent> Pop();
  bool Empty() const { return events_.empty(); }

private:
  std::deque<PointerEvent> events_;
};

}  // namespace app
