#include "kit/fight/AutoMeleeAttack.h"

#include <glm/geometric.hpp>

#include "engine/tween/Shortcuts.h"
#include "kit/fight/EquipmentSolution.h"

namespace Scripts::KestGameKit::Tumblebout {

void AutoMeleeAttack::Reflect(engine::FieldVisitor& v) {
  v.Field("isChecking", isChecking);
  v.Field("isAutoFaceTarget", isAutoFaceTarget);
  v.Field("target", target);
  v.Field("animator", animator);
  v.Field("behaviour", behaviour);
  v.Field("ragdollAnimator", ragdollAnimator);
  v.Field("attackLen", attackLen);
  v.Field("mtrans", mtrans);
  v.Field("animKey", animKey);
  v.Field("isConstraint", isConstraint);
  v.Op("PlayVictoryAnimation", this, &AutoMeleeAttack::PlayVictoryAnimation);
  v.Op("ConstraintStopAttack", this, &AutoMeleeAttack::ConstraintStopAttack);
  v.Op("StopAttack", this, &AutoMeleeAttack::StopAttack);
  v.Op("AnimatorFacingTarget", this, &AutoMeleeAttack::AnimatorFacingTarget);
}

void AutoMeleeAttack::InitData() {
  if (behaviour) {
    behaviour->onRegainBalance.Subscribe(this, &AutoMeleeAttack::AnimatorFacingTarget);
    behaviour->onLoseBalance.Subscribe(this, &AutoMeleeAttack::StopAttack);
  }
  ragdollAnimator.Reset(GetComponent<RagdollAttackAnimation>());
}

engine::Transform& AutoMeleeAttack::MTrans() {
  if (!mtrans) mtrans.Reset(&GetTransform());
  return *mtrans;
}

void AutoMeleeAttack::AttackCheck() {
  if (!isChecking || !target || !animator) return;
  const engine::Vector3 d = target->Position() - MTrans().Position();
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
  isChecking = false;
  if (animator && animator->GetBool(animKey)) animator->SetBool(animKey, false);
  if (ragdollAnimator) {
    ragdollAnimator->DisactiveLeftArmAttack();
    ragdollAnimator->DisactiveRightArmAttack();
  }
}

void AutoMeleeAttack::AnimatorFacingTarget() {
  // A turn still running is left to finish; the new one takes over from where it is.
  if (isAutoFaceTarget && target) faceTween = engine::tween::LookAt(MTrans(), target->Position(), 1.0f);
  if (!isConstraint) isChecking = true;
}

}  // namespace Scripts::KestGameKit::Tumblebout
