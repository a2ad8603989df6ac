#pragma once
#include <deque>

#include "engine/math/Math.h"

namespace engine {

/// The pointer (the finger, or the mouse's primary button) as the frame sees it. Tests,
/// scripts, the bot and the window inject events; each frame takes at most one press or
/// release from the queue at its start, so a press and a release injected together are seen
/// in two successive frames.
class Input {
public:
  /// Screen position in pixels, origin at the bottom left.
  static Vector2 PointerPosition() { return position_; }
  static bool PointerHeld() { return held_; }
  static bool PointerPressedThisFrame() { return pressedThisFrame_; }
  static bool PointerReleasedThisFrame() { return releasedThisFrame_; }

  /// Injected events wait for the current runtime's next frame; with no runtime they are dropped.
  static void InjectMove(const Vector2& position);
  static void InjectPress(const Vector2& position);
  static void InjectRelease(const Vector2& position);
  /// True while injected events wait for a frame.
  static bool HasPendingEvents() { return !queue_.empty(); }

  /// Takes the frame's events from the queue; the input module calls it first in every frame.
  static void BeginFrame();
  static void Reset();

private:
  enum class Kind { Move, Press, Release };
  struct Event {
    Kind kind;
    Vector2 position;
  };
  static inline std::deque<Event> queue_;
  static inline Vector2 position_{0.0f};
  static inline bool held_ = false;
  static inline bool pressedThisFrame_ = false;
  static inline bool releasedThisFrame_ = false;
};

}  // namespace engine
