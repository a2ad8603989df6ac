#pragma once
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/puppet/PuppetBehaviour.h"
#include "engine/tween/Tween.h"
#include "kit/fight/RagdollAttackAnimation.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Swings at the opponent on its own while it stands within `attackLen`: it switches the
/// melee-attack animation on and off, and the animation's events arm the arms. Knocked off
/// balance it stops and disarms both arms; back on balance it turns to the target and, unless
/// stopped for good, watches again.
class AutoMeleeAttack final : public engine::Behaviour {
  ENGINE_COMPONENT(AutoMeleeAttack)

public:
  /// While set the distance to the target is measured every frame; the level sets it at
  /// battle start.
  bool isChecking = false;
  bool isAutoFaceTarget = true;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::AnimationController> animator;
  /// The puppet's balance keeper, whose lose- and regain-balance reports stop and restart this.
  engine::Ref<engine::PuppetBehaviour> behaviour;
  /// Found on this object at creation.
  engine::Ref<RagdollAttackAnimation> ragdollAnimator;
  float attackLen = 3.0f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override { InitData(); }
  void OnUpdate() override { AttackCheck(); }

  float AttackSqr() const { return attackLen * attackLen; }
  engine::Transform& MTrans();

  void PlayVictoryAnimation();
  /// Stops for good: balance coming back no longer restarts the checks.
  void ConstraintStopAttack();
  /// Stops attacking and disarms both arms.
  void StopAttack();

  /// Balance regained: turns toward the target and, unless stopped for good, watches again.
  void AnimatorFacingTarget();

private:
  void InitData();
  void AttackCheck();

  engine::Ref<engine::Transform> mtrans;
  std::string animKey = "isAttack";
  bool isConstraint = false;
  engine::Tween faceTween;
};

}  // namespace Scripts::KestGameKit::Tumblebout
