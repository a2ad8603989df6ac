#include "kit/fight/RagdollPunch.h"

#include <glm/geometric.hpp>

#include "engine/app/Random.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/BaseScene.h"

namespace Scripts::KestGameKit::Tumblebout {

void RagdollPunch::Reflect(engine::FieldVisitor& v) {
  v.Field("isCanAttack", isCanAttack);
  v.Field("enemyTag", enemyTag);
  v.Field("isWeapon", isWeapon);
  v.Field("isLimbs", isLimbs);
  v.Field("limbK", limbK);
  v.Field("weapons", weapons);
  v.Field("isRandom", isRandom);
  v.Field("us", us);
  v.Field("enemy", enemy);
  v.Field("attachedWeapon", attachedWeapon);
  v.Field("tentacleAnimator", tentacleAnimator);
}

void RagdollPunch::SetIsCanAttack(bool armed) {
  // A chain of held weapons that loops back (a part holding itself, or two holding each
  // other) would recurse for ever: the walk stops at the first part it meets again.
  if (passingOn) return;
  if (attachedWeapon) {
    passingOn = true;
    attachedWeapon->SetIsCanAttack(armed);
    passingOn = false;
    SetAttachWeapon();
  }
  isCanAttack = armed;
}

int RagdollPunch::InitWeapon() {
  SetAttachWeapon();
  if (!isRandom || weapons.empty()) return -1;
  const int index = engine::Random::Range(0, static_cast<int>(weapons.size()));
  if (const auto& model = weapons[static_cast<size_t>(index)]) model->SetActive(true);
  return index;
}

void RagdollPunch::SetAttachWeapon(RagdollPunch& weapon) {
  attachedWeapon.Reset(&weapon);
  SetAttachWeapon();
}

void RagdollPunch::SetAttachWeapon() {
  if (!attachedWeapon) return;
  attachedWeapon->enemyTag = enemyTag;
  attachedWeapon->us = us;
  attachedWeapon->enemy = enemy;
}

void RagdollPunch::OnCollisionBegin(const engine::Collision& collision) {
  const engine::SceneObject* other = collision.OtherObject();
  if (!isCanAttack || !other || !other->CompareTag(enemyTag)) return;
  if (!enemy || !us || enemy->IsInvincible()) return;
  // The push comes first, so a hit that kills still throws the body.
  if (engine::RigidBody* body = enemy->MainRigid()) {
    engine::Vector3 away = enemy->GetTransform().Position() - us->GetTransform().Position();
    // Two fighters on one spot have no side to push toward: the blow only lifts.
    away = glm::dot(away, away) > 0.0f ? glm::normalize(away) : engine::Vector3(0.0f);
    body->AddForce((away + engine::Vector3(0.0f, 1.0f, 0.0f)) * kHitForce);
  }
  const float damage = HitDamage();
  // An ordinary blow (a plain fist of 15) sounds as made; a heavy weapon thuds louder.
  engine::Audio::Play("hit", damage / 15.0f);
  enemy->Damage(damage);
  SpawnHurtEffect(collision);
  if (enemy->OnStruck.HasListeners()) enemy->OnStruck.Raise(damage, ContactPoint(collision));
}

float RagdollPunch::HitDamage() const {
  if (isWeapon) return us->curAtk;
  return isLimbs ? us->baseAtk * limbK : us->baseAtk;
}

engine::Vector3 RagdollPunch::ContactPoint(const engine::Collision& collision) const {
  return collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
}

void RagdollPunch::SpawnHurtEffect(const engine::Collision& collision) const {
  if (!enemy->hurtEffect) return;
  Scene::BaseScene* scene = Manager::SceneManager::Instance()->CurrentSceneRoot();
  engine::SceneObject* parent = scene ? &scene->GameObject() : nullptr;
  const engine::Vector3 at = ContactPoint(collision);
  // Placed as it is made: its particles are born when it wakes, so a copy moved afterwards
  // would burst wherever it woke. It keeps the turn it would have had under its parent.
  const engine::Quaternion turn = enemy->hurtEffect->GetTransform().LocalRotation();
  engine::Instantiate(*enemy->hurtEffect, at, parent ? parent->GetTransform().Rotation() * turn : turn, parent);
}

}  // namespace Scripts::KestGameKit::Tumblebout
