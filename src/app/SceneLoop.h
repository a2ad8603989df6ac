#pragma once
#include "engine/core/Behaviour.h"

namespace app {

/// A demo scene's loop: once `seconds` of game time have passed since the scene was built,
/// the host builds the scene afresh from its file, so a scene whose effects play out once
/// keeps showing them in a window. 0 never loops.
class SceneLoop final : public engine::Behaviour {
  ENGINE_COMPONENT(SceneLoop)

public:
  float seconds = 0.0f;

  /// True once the scene has run its time.
  bool Due() const { return seconds > 0.0f && elapsed_ >= seconds; }

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

private:
  float elapsed_ = 0.0f;
};

}  // namespace app
