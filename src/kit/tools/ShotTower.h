#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Scripts::KestGameKit::Tools {

class HealthObject;

/// A tower that watches its trigger volume: every living object tagged "Player" that enters
/// is tracked, in order of entry, and from the first such entry on the tower fires a pooled
/// bullet at its current target every `interval` seconds of scaled time. A target that dies
/// is dropped at once; one that leaves is dropped as often as it entered.
class ShotTower final : public engine::Behaviour {
  ENGINE_COMPONENT(ShotTower)

public:
  /// Tag of the objects a tower tracks.
  static constexpr std::string_view targetTag = "Player";

  /// Damage of each bullet fired.
  int damage = 2;
  /// Seconds between shots.
  float interval = 0.2f;
  /// Where bullets start.
  engine::Ref<engine::Transform> createPos;
  /// The turret part turned toward the target at each shot.
  engine::Ref<engine::Transform> shotRoot;
  /// Added to the target's position when a bullet is aimed.
  engine::Vector3 offset{0.0f, 0.0f, 1.0f};

  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void AddTrackEnemy(HealthObject& obj);
  void RemoveTrackEnemy(HealthObject& obj);
  /// A tracked object died: it is dropped and the next tracked one becomes the target.
  void ReportEnemyDead(HealthObject& obj);
  /// Starts the firing loop (ending one started before, so one loop runs at a time).
  void StartShotBullet();
  void StopShotBullet();

  const std::vector<engine::Ref<engine::Transform>>& Targets() const { return enemyGrp; }
  engine::Transform* CurrentTarget() const { return curEnemy.Get(); }
  /// Bullets fired so far.
  int ShotCount() const { return shots; }

private:
  engine::Routine AutoShotBullet();
  void ShotOneBullet();
  void DropGoneTargets();
  void TargetFirstRemaining();

  std::vector<engine::Ref<engine::Transform>> enemyGrp;
  engine::Ref<engine::Transform> curEnemy;
  bool isFirst = true;
  engine::RoutineHandle shotLoop;
  int shots = 0;
};

}  // namespace Scripts::KestGameKit::Tools
