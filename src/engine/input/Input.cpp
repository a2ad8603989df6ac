#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"

namespace engine {

namespace {

// The running runtime samples the queue from now on. Without a runtime no frame would take
// the event, and the next runtime starts with an empty queue.
bool Sampled() {
  Runtime* runtime = Runtime::Current();
  if (runtime) runtime->Module<InputModule>();
  return runtime != nullptr;
}

}  // namespace

void Input::InjectMove(const Vector2& position) {
  if (Sampled()) queue_.push_back({Kind::Move, position});
}
void Input::InjectPress(const Vector2& position) {
  if (Sampled()) queue_.push_back({Kind::Press, position});
}
void Input::InjectRelease(const Vector2& position) {
  if (Sampled()) queue_.push_back({Kind::Release, position});
}

void Input::BeginFrame() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  // Moves apply at once; the first press or release ends the frame's share of the queue.
  while (!queue_.empty()) {
    Event e = queue_.front();
    queue_.pop_front();
    position_ = e.position;
    if (e.kind == Kind::Press) {
      held_ = true;
      pressedThisFrame_ = true;
      break;
    }
    if (e.kind == Kind::Release) {
      held_ = false;
      releasedThisFrame_ = true;
      break;
    }
  }
}

void Input::Reset() {
  queue_.clear();
  position_ = Vector2(0.0f);
  held_ = false;
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
}

}  // namespace engine
