/*
 * Trigger entries and exits maintain a list of targets, and a routine started by the first tracked
 * entry fires at one of them again and again. The entry, exit and death handlers all edit
 * `enemyGrp` and `curEnemy`, which each shot reads after dropping entries whose object is gone.
 * The routine keeps running when the list empties; its shots then do nothing until something is
 * tracked again.
 */
#include "kit/tools/ShotTower.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "kit/tools/BulletPool.h"
#include "kit/tools/HealthObject.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/Trap.h"

namespace Scripts::KestGameKit::Tools {
namespace {

HealthObject* TrackableHealth(engine::Collider& other) {
  if (!other.CompareTag(ShotTower::targetTag)) return nullptr;
  return other.GameObject().GetComponent<HealthObject>();
}

// Turns `t` to look along `direction`; a zero direction leaves it as it is.
void LookAlong(engine::Transform& t, const engine::Vector3& direction) {
  if (glm::length(direction) <= 1e-6f) return;
  t.SetRotation(engine::LookRotation(glm::normalize(direction), engine::vec3::up));
}

}  // namespace

void ShotTower::Reflect(engine::FieldVisitor& v) {
  v.Field("damage", damage);
  v.Field("interval", interval);
  v.Field("createPos", createPos);
  v.Field("shotRoot", shotRoot);
  v.Field("offset", offset);
  v.Field("enemyGrp", enemyGrp);
  v.Field("curEnemy", curEnemy);
  v.Field("isFirst", isFirst);
  v.Field("shots", shots);
  v.Op("StartShotBullet", this, &ShotTower::StartShotBullet);
  v.Op("StopShotBullet", this, &ShotTower::StopShotBullet);
}

void ShotTower::OnTriggerEnter(engine::Collider& other) {
  HealthObject* health = TrackableHealth(other);
  if (!health || health->IsDead()) return;
  AddTrackEnemy(*health);
  // Nothing here sets `isFirst` back, so after StopShotBullet a new entry does not restart the
  // loop; that takes a call to StartShotBullet.
  if (isFirst) {
    StartShotBullet();
    isFirst = false;
  }
}

// Leaving is not checked against health: a dead object that was still tracked goes too.
void ShotTower::OnTriggerExit(engine::Collider& other) {
  if (HealthObject* health = TrackableHealth(other)) RemoveTrackEnemy(*health);
}

void ShotTower::AddTrackEnemy(HealthObject& obj) {
  obj.OnDead.Subscribe(this, &ShotTower::ReportEnemyDead);
  enemyGrp.emplace_back(&obj.GetTransform());
  if (!curEnemy) curEnemy = enemyGrp.front();
}

void ShotTower::RemoveTrackEnemy(HealthObject& obj) {
  obj.OnDead.Unsubscribe(this, &ShotTower::ReportEnemyDead);
  engine::Transform* gone = &obj.GetTransform();
  auto it = std::find_if(enemyGrp.begin(), enemyGrp.end(), [gone](const auto& t) { return t.Get() == gone; });
  // Removes one entry per exit. With A, B, A tracked and A the target, A's first exit leaves B, A,
  // and the target becomes B.
  if (it != enemyGrp.end()) enemyGrp.erase(it);
  if (curEnemy.Get() == gone) TargetFirstRemaining();
}

// The dead object stays subscribed; its death is not raised a second time.
void ShotTower::ReportEnemyDead(HealthObject& obj) {
  engine::Transform* gone = &obj.GetTransform();
  auto it = std::find_if(enemyGrp.begin(), enemyGrp.end(), [gone](const auto& t) { return t.Get() == gone; });
  if (it != enemyGrp.end()) enemyGrp.erase(it);
  TargetFirstRemaining();
}

void ShotTower::StartShotBullet() {
  StopShotBullet();
  shotLoop = StartRoutine(AutoShotBullet());
}

void ShotTower::StopShotBullet() {
  if (shotLoop) StopRoutine(shotLoop);
  shotLoop = {};
}

engine::Routine ShotTower::AutoShotBullet() {
  for (;;) {
    ShotOneBullet();
    co_await engine::WaitSeconds(interval);
  }
}

void ShotTower::ShotOneBullet() {
  // Destroyed entries go first, so a non-empty list means TargetFirstRemaining can replace a null
  // `curEnemy` before it is dereferenced below.
  DropGoneTargets();
  if (enemyGrp.empty()) return;
  if (!curEnemy) TargetFirstRemaining();
  BulletPool* pool = BulletPool::Instance();
  if (!pool) return;
  const engine::Vector3 target = curEnemy->Position();
  // Runs before the start point is read, since turning the turret also moves `createPos` if that
  // is its child. The turret ignores `offset`; the bullet's aim adds it.
  if (shotRoot) LookAlong(*shotRoot, target - shotRoot->Position());

  engine::SceneObject* bullet = pool->GetBullet(BulletPool::machine_gun_ammunition, false);
  if (!bullet) return;
  if (auto* trap = bullet->GetComponent<Trap>()) trap->damage = damage;
  engine::Transform& start = createPos ? *createPos : GetTransform();
  engine::Transform& t = bullet->GetTransform();
  t.SetPosition(start.Position());
  LookAlong(t, target + offset - start.Position());
  auto* flight = bullet->GetComponent<RegularMovingBody>();
  // Forward has unit length, as the flight expects. If the aim was a zero vector, LookAlong
  // changed nothing and the bullet flies along the rotation it already had.
  if (flight) flight->dir = t.Forward();
  // Damage, position and heading are written before this, so the flight starts with this shot's
  // values and not those of the pooled object's earlier use.
  bullet->SetActive(true);
  if (flight) flight->StartMoving();
  ++shots;
}

// A tracked object destroyed without leaving or dying is no longer a target.
void ShotTower::DropGoneTargets() {
  std::erase_if(enemyGrp, [](const auto& t) { return !t; });
}

void ShotTower::TargetFirstRemaining() {
  DropGoneTargets();
  curEnemy = enemyGrp.empty() ? engine::Ref<engine::Transform>() : enemyGrp.front();
}

}  // namespace Scripts::KestGameKit::Tools
