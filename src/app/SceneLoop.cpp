/*
 * Adds up game time for `Due`, which compares it with `seconds`.
 */
#include "app/SceneLoop.h"

#include "engine/core/Time.h"

namespace app {

void SceneLoop::Reflect(engine::FieldVisitor& v) { v.Field("seconds", seconds); }

void SceneLoop::OnUpdate() { elapsed_ += engine::Time::DeltaTime(); }

}  // namespace app
