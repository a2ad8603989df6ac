#include "kit/fight/RagdollPuppet.h"

#include "engine/core/Time.h"
#include "kit/fight/AutoMeleeAttack.h"

namespace Scripts::KestGameKit::Tumblebout {

void RagdollPuppet::Reflect(engine::FieldVisitor& v) {
  v.Field("originLife", originLife);
  v.Field("curHP", curHP);
  v.Field("curAtk", curAtk);
  v.Field("baseAtk", baseAtk);
  v.Field("invincibleTime", invincibleTime);
  v.Field("autoAttack", autoAttack);
  v.Field("ALLlimbs", ALLlimbs);
  v.Field("enemyTag", enemyTag);
  v.Field("maxHP", maxHP);
  v.Field("invincibleTimer", invincibleTimer);
  v.Field("isDead", isDead);
  v.Field("isRequestCheck", isRequestCheck);
  v.Op("ActiveAllLimb", this, &RagdollPuppet::ActiveAllLimb);
  v.Op("DisactiveAllLimb", this, &RagdollPuppet::DisactiveAllLimb);
  v.Op("SetKeepInvincible", this, &RagdollPuppet::SetKeepInvincible);
  v.Op("VictoryOrDead", this, &RagdollPuppet::VictoryOrDead);
  v.Op("TryOpenAutoRagdoolJump", this, &RagdollPuppet::TryOpenAutoRagdoolJump);
  v.Op("RequestCheck", this, &RagdollPuppet::RequestCheck);
}

void RagdollPuppet::OnCreate() {
  autoAttack = engine::Ref<AutoMeleeAttack>(GetComponent<AutoMeleeAttack>());
  for (const auto& limb : ALLlimbs)
    if (limb) limb->enemyTag = enemyTag;
}

void RagdollPuppet::OnUpdate() {
  if (invincibleTimer > 0.0f) invincibleTimer -= engine::Time::DeltaTime();
}

void RagdollPuppet::ActiveAllLimb() {
  for (const auto& limb : ALLlimbs)
    if (limb) limb->SetIsCanAttack(true);
  // Only the last launch's delay counts: the landing is looked for from 0.5 s after it.
  CancelInvoke("RequestCheck");
  Invoke("RequestCheck", 0.5f);
  SetInAir(true);
}

void RagdollPuppet::DisactiveAllLimb() {
  for (const auto& limb : ALLlimbs)
    if (limb) limb->SetIsCanAttack(false);
  SetInAir(false);
}

// TODO: the automatic jumper arrives with launch aiming; until then no fighter has one, and
// a fighter without a jumper has nothing to start or stop.
void RagdollPuppet::VictoryOrDead() {}

void RagdollPuppet::TryOpenAutoRagdoolJump() {}

void RagdollPuppet::SetInAir(bool inAir) {
  auto* animator = GetComponent<engine::AnimationController>();
  if (animator && animator->HasParameter("isInair")) animator->SetBool("isInair", inAir);
}

}  // namespace Scripts::KestGameKit::Tumblebout
