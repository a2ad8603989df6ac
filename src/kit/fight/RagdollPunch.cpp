#include "kit/fight/RagdollPunch.h"

#include "kit/fight/RagdollPuppet.h"

namespace Scripts::KestGameKit::Tumblebout {

void RagdollPunch::Reflect(engine::FieldVisitor& v) {
  v.Field("isCanAttack", isCanAttack);
  v.Field("enemyTag", enemyTag);
  v.Field("isWeapon", isWeapon);
  v.Field("isLimbs", isLimbs);
  v.Field("limbK", limbK);
  v.Field("us", us);
  v.Field("enemy", enemy);
  v.Field("attachedWeapon", attachedWeapon);
  v.Field("tentacleAnimator", tentacleAnimator);
}

void RagdollPunch::SetIsCanAttack(bool armed) {
  // A weapon held by itself would recurse for ever; a chain ends where it loops back.
  if (attachedWeapon && attachedWeapon.Get() != this) {
    attachedWeapon->SetIsCanAttack(armed);
    SetAttachWeapon();
  }
  isCanAttack = armed;
}

void RagdollPunch::SetAttachWeapon(RagdollPunch& weapon) {
  attachedWeapon = engine::Ref<RagdollPunch>(&weapon);
  SetAttachWeapon();
}

void RagdollPunch::SetAttachWeapon() {
  if (!attachedWeapon) return;
  attachedWeapon->enemyTag = enemyTag;
  attachedWeapon->us = us;
  attachedWeapon->enemy = enemy;
}

}  // namespace Scripts::KestGameKit::Tumblebout
