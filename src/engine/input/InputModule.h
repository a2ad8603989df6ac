#pragma once
#include "engine/core/Runtime.h"

namespace engine {

/// Takes part in the frame for the pointer: at the start of each frame it moves the injected
/// events of that frame into `Input`'s state. Made by the first injection into a runtime, so a
/// runtime that is never given input never samples any; its end clears the pointer state.
class InputModule final : public RuntimeModule {
public:
  explicit InputModule(Runtime&) {}
  ~InputModule() override;
  void InputPhase() override;
};

}  // namespace engine
