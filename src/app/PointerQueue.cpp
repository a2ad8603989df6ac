#include "app/PointerQueue.h"

namespace app {

void PointerQueue::Push(std::string_view verb, engine::Vector2 position) {
  // The verbs are the script's words, kept as literals so the views stay valid.
  const std::string_view word = verb == "press" ? "press" : verb == "release" ? "release" : "move";
  if (word == "move" && !events_.empty() && events_.back().verb == "move") {
    events_.back().position = position;
    return;
  }
  events_.push_back({word, position});
}

std::optional<PointerEvent> PointerQueue::Pop() {
  if (events_.empty()) return std::nullopt;
  PointerEvent e = events_.front();
  events_.pop_front();
  return e;
}

}  // namespace app
