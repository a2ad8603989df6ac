#include "Spinner.h"

#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace first_game {

// Every field the content may set, in declaration order: the loader, instantiate's copy and
// the script runner's read-out all go through this one list.
void Spinner::Reflect(engine::FieldVisitor& v) {
  v.Field("degreesPerSecond", degreesPerSecond);
  v.Field("axis", axis);
  v.Field("bobHeight", bobHeight);
}

// The first frame, not creation: by then the scene has placed the object where it starts.
void Spinner::OnFirstFrame() { start_ = GetTransform().LocalPosition(); }

void Spinner::OnUpdate() {
  const float step = degreesPerSecond * engine::Time::DeltaTime();
  const int before = Turns();
  turned_ += std::fabs(step);
  GetTransform().Rotate(axis * step);
  const float phase = turned_ * 3.14159265f / 180.0f;
  GetTransform().SetLocalPosition(start_ + engine::Vector3(0.0f, bobHeight * std::sin(phase), 0.0f));
  if (Turns() > before) engine::Log::Info(GameObject().Name() + ": turn " + std::to_string(Turns()));
}

}  // namespace first_game
