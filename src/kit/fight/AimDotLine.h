#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Scripts::KestGameKit::Lobline {

/// The aim line: a two-point line on this object with an arrow model at its tip. The game
/// page draws it while the player drags, the enemy's jump loop while it sweeps its aim.
class AimDotLine final : public engine::Behaviour {
  ENGINE_COMPONENT(AimDotLine)

public:
  static constexpr float lineDistance = 30.0f;

  engine::LayerMask collisionLayer;
  engine::Ref<engine::Transform> bindPoint;
  /// Placed at the tip of the line, pointing back at its start; may be unset.
  engine::Ref<engine::Transform> bindArrow;

  void Reflect(engine::FieldVisitor& v) override;

  /// Redraws the line from `start` to `end` (world points) and puts the arrow at `end`.
  void UpdateLineRender(const engine::Vector3& start, const engine::Vector3& end);

  /// The line on this object, found on first use; null when the object has none.
  engine::LineRenderer* MLine();
  engine::Transform& MTrans();

private:
  void PlaceArrow(const engine::Vector3& start, const engine::Vector3& end);

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Transform> mtrans;
};

}  // namespace Scripts::KestGameKit::Lobline
