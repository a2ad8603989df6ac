#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "kit/fight/RagdollPunch.h"

namespace Scripts::KestGameKit::Tumblebout {

class RagdollPuppet;

/// Receives the arm events of a fighter's melee attack animations and arms its arms.
class RagdollAttackAnimation final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollAttackAnimation)

public:
  engine::Ref<RagdollPuppet> user;
  engine::Ref<RagdollPunch> leftArm;
  engine::Ref<RagdollPunch> rightArm;

  void Reflect(engine::FieldVisitor& v) override;
  /// Both arms belong to `user`.
  void OnCreate() override;

  /// The controller on this object, looked up on every read.
  engine::AnimationController* MAnimator() const { return GetComponent<engine::AnimationController>(); }

  void ActiveLeftArmAttack() { Arm(leftArm, true); }
  void ActiveRightArmAttack() { Arm(rightArm, true); }
  void DisactiveLeftArmAttack() { Arm(leftArm, false); }
  void DisactiveRightArmAttack() { Arm(rightArm, false); }
  void ActiveTentacle() { SetTentacleAttack(true); }
  void DisactiveTentacle() { SetTentacleAttack(false); }

private:
  static void Arm(const engine::Ref<RagdollPunch>& arm, bool armed);
  void SetTentacleAttack(bool attack);
};

}  // namespace Scripts::KestGameKit::Tumblebout
