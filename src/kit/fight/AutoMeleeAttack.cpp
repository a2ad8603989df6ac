/*
 * Turns the attack animation on and off by distance to the target. AttackCheck runs each frame but
 * acts only while isChecking is set; StopAttack clears that flag, and ConstraintStopAttack adds
 * the equipment's own stop.
 */
#include "kit/fight/AutoMeleeAttack.h"

#include <glm/geometric.hpp>

#include "kit/fight/EquipmentSolution.h"

namespace Scripts::KestGameKit::Tumblebout {

void AutoMeleeAttack::Reflect(engine::FieldVisitor& v) {
  v.Field("isChecking", isChecking);
  v.Field("isAutoFaceTarget", isAutoFaceTarget);
  v.Field("target", target);
  v.Field("animator", animator);
  v.Field("ragdollAnimator", ragdollAnimator);
  v.Field("attackLen", attackLen);
  v.Field("animKey", animKey);
  v.Field("isConstraint", isConstraint);
  v.Op("PlayVictoryAnimation", this, &AutoMeleeAttack::PlayVictoryAnimation);
  v.Op("ConstraintStopAttack", this, &AutoMeleeAttack::ConstraintStopAttack);
  v.Op("StopAttack", this, &AutoMeleeAttack::StopAttack);
}

void AutoMeleeAttack::OnCreate() {
  // Replaces a reference loaded through Reflect; without the component it is null and StopAttack
  // skips the arms.
  ragdollAnimator = engine::Ref<RagdollAttackAnimation>(GetComponent<RagdollAttackAnimation>());
}

void AutoMeleeAttack::AttackCheck() {
  if (!isChecking || !target || !animator) return;
  const engine::Vector3 d = target->Position() - MTrans().Position();
  // Squared lengths spare a square root: with attackLen 3 the limit is 9, and a target exactly 3
  // away is in range.
  const bool inRange = glm::dot(d, d) <= AttackSqr();
  // Written only on a change, so the animation is not restarted every frame.
  if (inRange != animator->GetBool(animKey)) animator->SetBool(animKey, inRange);
}

void AutoMeleeAttack::PlayVictoryAnimation() {
  if (animator) animator->SetTrigger("Victory");
}

void AutoMeleeAttack::ConstraintStopAttack() {
  isConstraint = true;
  StopAttack();
  if (auto* solution = GetComponent<EquipmentSolution>()) solution->StopEuipmentAnimator();
}

void AutoMeleeAttack::StopAttack() {
  // Cleared so that the next AttackCheck returns early instead of switching the animation back on.
  isChecking = false;
  if (animator && animator->GetBool(animKey)) animator->SetBool(animKey, false);
  if (ragdollAnimator) {
    ragdollAnimator->DisactiveLeftArmAttack();
    ragdollAnimator->DisactiveRightArmAttack();
  }
}

}  // namespace Scripts::KestGameKit::Tumblebout
