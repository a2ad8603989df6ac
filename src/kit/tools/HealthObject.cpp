#include "kit/tools/HealthObject.h"

#include <algorithm>

namespace Scripts::KestGameKit::Tools {
namespace {

// Within 0..maxHp; a negative maximum (set up unclamped) leaves 0 rather than an empty range.
// Worked out wide, so that a huge damage or heal clamps instead of wrapping around.
int ClampHealth(long long value, int maxHp) {
  return static_cast<int>(std::max(0LL, std::min(value, static_cast<long long>(maxHp))));
}

}  // namespace

void HealthObject::Reflect(engine::FieldVisitor& v) {
  v.Field("hp", hp);
  v.Field("maxHp", maxHp);
  v.Field("healthStatu", healthStatu);
  v.Field("rdrList", rdrList);
  v.Field("animList", animList);
  v.Op("SetHealthStatu", this, &HealthObject::SetHealthStatu);
  v.Op("TakeDamage", this, &HealthObject::TakeDamage);
  v.Op("Seckill", this, &HealthObject::Seckill);
  v.Op("HealHealth", this, &HealthObject::HealHealth);
}

void HealthObject::OnFirstFrame() { SetHealthStatu(hp, maxHp); }

// The subscribers of the death and health events go with the object; those of the trap and
// assault events are left, as whoever added them may still be watching.
void HealthObject::OnDestroy() {
  OnHealFull.Clear();
  OnHeal.Clear();
  OnDead.Clear();
  OnTakeDamage.Clear();
}

void HealthObject::SetHealthStatu(int newHp, int newMaxHp) {
  maxHp = newMaxHp;
  healthStatu = HealthStatu::Normal;
  hp = newHp;
  for (const auto& renderer : rdrList) {
    // A list entry whose renderer is gone has nothing to flash.
    if (!renderer) continue;
    auto* anim = renderer->GetComponent<MaterialAnimation>();
    if (!anim) anim = &renderer->GameObject().AddComponent<MaterialAnimation>();
    animList.emplace_back(anim);
  }
}

void HealthObject::TakeDamage(int damage) {
  if (hp == 0) return;
  hp = ClampHealth(static_cast<long long>(hp) - damage, maxHp);
  if (OnAssaulted.HasListeners()) OnAssaulted.Raise(*this);
  if (OnTakeDamage.HasListeners()) OnTakeDamage.Raise(*this, damage);
  PlayHurtAnimation();
  // A handler may have dealt the killing blow itself (a hit answered by a hit); the death is
  // then reported by that inner call, and only once.
  if (hp == 0 && healthStatu != HealthStatu::Dead) {
    healthStatu = HealthStatu::Dead;
    if (OnDead.HasListeners()) OnDead.Raise(*this);
  }
}

void HealthObject::Seckill() {
  if (hp != 0) TakeDamage(hp);
}

void HealthObject::HealHealth(int heal) {
  if (hp == 0 || hp == maxHp) return;
  hp = ClampHealth(static_cast<long long>(hp) + heal, maxHp);
  if (OnHeal.HasListeners()) OnHeal.Raise(*this, heal);
  if (hp == maxHp && OnHealFull.HasListeners()) OnHealFull.Raise(*this);
}

void HealthObject::PlayHurtAnimation() {
  // A copy: a flash that hides its object must not change the list being walked.
  auto flashes = animList;
  for (const auto& anim : flashes)
    if (anim) anim->PlayDefaultAnimation(false);
}

}  // namespace Scripts::KestGameKit::Tools
