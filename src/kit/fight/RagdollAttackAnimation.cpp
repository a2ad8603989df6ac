/*
 * Turns named animation events into arming and disarming of the two arms, and into the isAttack
 * switch of the tentacle's controller. An arm that is not set is skipped.
 */
#include "kit/fight/RagdollAttackAnimation.h"

#include "kit/fight/RagdollPuppet.h"

namespace Scripts::KestGameKit::Tumblebout {

void RagdollAttackAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("user", user);
  v.Field("leftArm", leftArm);
  v.Field("rightArm", rightArm);
  v.Op("ActiveLeftArmAttack", this, &RagdollAttackAnimation::ActiveLeftArmAttack);
  v.Op("ActiveRightArmAttack", this, &RagdollAttackAnimation::ActiveRightArmAttack);
  v.Op("DisactiveLeftArmAttack", this, &RagdollAttackAnimation::DisactiveLeftArmAttack);
  v.Op("DisactiveRightArmAttack", this, &RagdollAttackAnimation::DisactiveRightArmAttack);
  v.Op("ActiveTentacle", this, &RagdollAttackAnimation::ActiveTentacle);
  v.Op("DisactiveTentacle", this, &RagdollAttackAnimation::DisactiveTentacle);
}

void RagdollAttackAnimation::OnCreate() {
  // RagdollPunch ignores contacts while it has no owner, so an arm left without one would never
  // hurt.
  if (leftArm) leftArm->us = user;
  if (rightArm) rightArm->us = user;
}

void RagdollAttackAnimation::Arm(const engine::Ref<RagdollPunch>& arm, bool armed) {
  if (arm) arm->SetIsCanAttack(armed);
}

void RagdollAttackAnimation::SetTentacleAttack(bool attack) {
  // EquipmentSolution hands the right hand this controller when the tentacle is chosen; without
  // one the event does nothing.
  if (rightArm && rightArm->tentacleAnimator) rightArm->tentacleAnimator->SetBool("isAttack", attack);
}

}  // namespace Scripts::KestGameKit::Tumblebout
