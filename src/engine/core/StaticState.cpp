#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  // Function-local so registration from other statics' constructors finds it made.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
