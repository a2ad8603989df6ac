#pragma once
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "kit/fight/RagdollAttackAnimation.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Swings at the opponent on its own while it stands within `attackLen`: it switches the
/// melee-attack animation on and off, and the animation's events arm the arms.
class AutoMeleeAttack final : public engine::Behaviour {
  ENGINE_COMPONENT(AutoMeleeAttack)

public:
  /// While set the distance to the target is measured every frame; the level sets it at
  /// battle start.
  bool isChecking = false;
  bool isAutoFaceTarget = true;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::AnimationController> animator;
  /// Found on this object at creation.
  engine::Ref<RagdollAttackAnimation> ragdollAnimator;
  float attackLen = 3.0f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnUpdate() override { AttackCheck(); }

  float AttackSqr() const { return attackLen * attackLen; }
  engine::Transform& MTrans() { return GetTransform(); }

  void PlayVictoryAnimation();
  /// Stops for good: balance coming back no longer restarts the checks.
  void ConstraintStopAttack();
  /// Stops attacking and disarms both arms.
  void StopAttack();

private:
  void AttackCheck();

  std::string animKey = "isAttack";
  bool isConstraint = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
