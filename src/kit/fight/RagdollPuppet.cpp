#include "kit/fight/RagdollPuppet.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/tween/ComponentTweens.h"
#include "kit/fight/AutoMeleeAttack.h"
#include "kit/fight/AutoRagdollJump.h"
#include "kit/fight/EquipmentSolution.h"
#include "kit/fight/GroundChecker.h"

namespace Scripts::KestGameKit::Tumblebout {

namespace {

// Attack bonus of the randomly picked weapon model, by its index.
float WeaponBonus(int index) {
  if (index == 0) return 5.0f;
  if (index == 1) return 8.0f;
  return 0.0f;
}

// `value` rounded down, as digits. Printed from the floating-point value, so a hit beyond the
// range of any integer type still reads as a number.
std::string WholeNumberText(float value) {
  double whole = std::floor(static_cast<double>(value));
  if (whole == 0.0) whole = 0.0;  // no "-0"
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", whole);
  return digits;
}

// How long a death slows the world down, in seconds of real time, and how much.
constexpr float kBulletTimeSeconds = 1.0f;
constexpr float kBulletTimeScale = 0.5f;

}  // namespace

void RagdollPuppet::Reflect(engine::FieldVisitor& v) {
  v.Field("originLife", originLife);
  v.Field("curHP", curHP);
  v.Field("curAtk", curAtk);
  v.Field("baseAtk", baseAtk);
  v.Field("invincibleTime", invincibleTime);
  v.Field("weaponArm", weaponArm);
  v.Field("puppet", puppet);
  v.Field("autoAttack", autoAttack);
  v.Field("lifeBar", lifeBar);
  v.Field("hurtEffect", hurtEffect);
  v.Field("damageHUD", damageHUD);
  v.Field("ALLlimbs", ALLlimbs);
  v.Field("enemyTag", enemyTag);
  v.Field("myCheck", myCheck);
  v.Field("maxHP", maxHP);
  v.Field("invincibleTimer", invincibleTimer);
  v.Field("isDead", isDead);
  v.Field("parentRigid", parentRigid);
  v.Field("parentCollider", parentCollider);
  v.Field("animator", animator);
  v.Field("isRequestCheck", isRequestCheck);
  v.Field("fadeOutDuration", fadeOutDuration);
  v.Field("_autoJump", _autoJump);
  v.Op("Damage", this, &RagdollPuppet::Damage);
  v.Op("ActiveAllLimb", this, &RagdollPuppet::ActiveAllLimb);
  v.Op("DisactiveAllLimb", this, &RagdollPuppet::DisactiveAllLimb);
  v.Op("SetKeepInvincible", this, &RagdollPuppet::SetKeepInvincible);
  v.Op("VictoryOrDead", this, &RagdollPuppet::VictoryOrDead);
  v.Op("TryOpenAutoRagdoolJump", this, &RagdollPuppet::TryOpenAutoRagdoolJump);
  v.Op("TestKill", this, &RagdollPuppet::TestKill);
  v.Op("RequestCheck", this, &RagdollPuppet::RequestCheck);
}

void RagdollPuppet::OnCreate() {
  if (weaponArm) curAtk += WeaponBonus(weaponArm->InitWeapon());
  autoAttack.Reset(GetComponent<AutoMeleeAttack>());
  parentRigid.Reset(GetComponentInParent<engine::RigidBody>());
  parentCollider.Reset(parentRigid ? parentRigid->GetComponent<engine::CapsuleCollider>() : nullptr);
  for (const auto& limb : ALLlimbs)
    if (limb) limb->enemyTag = enemyTag;
  animator.Reset(GetComponent<engine::AnimationController>());
}

void RagdollPuppet::OnUpdate() {
  if (invincibleTimer > 0.0f) invincibleTimer -= engine::Time::DeltaTime();
  if (isRequestCheck && myCheck && myCheck->IsGround()) {
    isRequestCheck = false;
    DisactiveAllLimb();
  }
}

void RagdollPuppet::OnDisable() {
  // The routine that would give normal time back ends with this object; without this the
  // whole game would stay at half speed.
  if (inBulletTime) {
    inBulletTime = false;
    engine::Time::SetTimeScale(1.0f);
  }
}

void RagdollPuppet::Damage(float value) {
  if (curHP <= 0.0f) return;
  curHP -= value;
  invincibleTimer = invincibleTime;
  curHP = std::clamp(curHP, 0.0f, maxHP);
  // Without a full health there is no fraction to show; the bar is left as it stands rather
  // than fed an infinite or undefined fill.
  if (lifeBar && originLife > 0.0f) lifeBar->SetLifeBar(curHP / originLife);
  ShowDamage(value);
  if (curHP <= 0.0f) Die();
}

void RagdollPuppet::Die() {
  isDead = true;
  engine::Audio::Play("ko");
  // The level hears of the death while the fighter still stands, before the slow motion.
  if (OnPuppetDead) OnPuppetDead();
  if (auto* solution = GetComponent<EquipmentSolution>()) solution->StopEuipmentAnimator();
  if (myCheck) myCheck->GameObject().SetActive(false);
  if (parentCollider) parentCollider->SetEnabled(false);
  if (puppet) puppet->Kill();
  StartRoutine(DeadBulletTime(kBulletTimeSeconds));
  VictoryOrDead();
  if (lifeBar) lifeBar->Fadeout(0.5f);
}

void RagdollPuppet::ShowDamage(float value) {
  if (!damageHUD) return;
  if (fadeoutTween) fadeoutTween.Kill();
  // The whole hit is shown, not the health it actually took.
  std::string text(1, '-');  // appended rather than concatenated: g++ 12 misreads the latter as an overlapping copy
  text += WholeNumberText(value);
  damageHUD->SetText(text);
  damageHUD->SetColor(engine::Color::Red());
  fadeoutTween = engine::tween::FadeTo(*damageHUD, 0.0f, fadeOutDuration);
}

engine::Routine RagdollPuppet::DeadBulletTime(float keep) {
  inBulletTime = true;
  engine::Time::SetTimeScale(kBulletTimeScale);
  co_await engine::WaitRealSeconds(keep);
  inBulletTime = false;
  engine::Time::SetTimeScale(1.0f);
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

void RagdollPuppet::TryOpenAutoRagdoolJump() {
  auto* jumper = GetComponent<AutoRagdollJump>();
  if (!jumper) return;
  _autoJump.Reset(jumper);
  jumper->StartAutoJump();
}

void RagdollPuppet::VictoryOrDead() {
  if (_autoJump) _autoJump->StopAutoJump();
}

void RagdollPuppet::SetInAir(bool inAir) {
  if (animator && animator->HasParameter("isInair")) animator->SetBool("isInair", inAir);
}

}  // namespace Scripts::KestGameKit::Tumblebout
