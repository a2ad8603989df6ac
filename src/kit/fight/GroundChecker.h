#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Scripts::KestGameKit::Tumblebout {

/// A small probe under a fighter: it tells whether the fighter stands on the ground and,
/// while it does, turns the fighter's root to face the opponent whenever the opponent
/// crosses to its other side. The ground is probed each frame the opponent stands on the
/// side the root does not face, not every frame.
class GroundChecker final : public engine::Behaviour {
  ENGINE_COMPONENT(GroundChecker)

public:
  /// Layers that count as ground.
  engine::LayerMask groundLayer;
  /// The object turned to face the opponent.
  engine::Ref<engine::Transform> rotateRoot;
  /// The opponent to face.
  engine::Ref<engine::Transform> rotateTarget;

  /// How far below the probe ground still counts.
  static constexpr float kProbeLength = 0.2f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

  /// Probes anew: whether ground lies right below, within `kProbeLength`.
  bool IsGround();
  engine::Transform& MTrans();

private:
  bool OpponentOnRight() const;
  void TurnToward(const engine::Vector3& aim);

  engine::Ref<engine::Transform> mtrans;
  bool isGround = true;
  /// The side the root faces: true when the opponent was to the right when the last turn began.
  bool isRight = true;
  engine::Tween curTween;
};

}  // namespace Scripts::KestGameKit::Tumblebout
