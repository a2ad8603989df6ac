/*
 * Ties the static pointer state to one runtime's frames and lifetime.
 */
#include "engine/input/InputModule.h"

#include "engine/input/Input.h"

namespace engine {

InputModule::~InputModule() { Input::Reset(); }

void InputModule::InputPhase() { Input::BeginFrame(); }

}  // namespace engine
