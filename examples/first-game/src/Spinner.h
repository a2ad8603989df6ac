#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace first_game {

/// Turns its object about an axis at a steady speed and bobs it up and down; says so on the
/// log each time it completes a whole turn.
class Spinner final : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)

public:
  float degreesPerSecond = 90.0f;
  engine::Vector3 axis{0.0f, 1.0f, 0.0f};
  /// How far above and below its starting height it bobs, in world units.
  float bobHeight = 0.25f;

  /// Whole turns so far.
  int Turns() const { return static_cast<int>(turned_ / 360.0f); }

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnUpdate() override;

private:
  engine::Vector3 start_{};
  float turned_ = 0.0f;
};

}  // namespace first_game
