#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"

namespace Scripts::KestGameKit::Tools {

/// The scene-wide store of bullets: one queue of idle, hidden bullets per bullet type, filled
/// at creation and grown on demand; bullets are never destroyed. A bullet is a copy of its
/// type's template carrying a trap (its damage and hit report) and a moving body (its flight);
/// it comes back to its queue on its first hit or at the end of its flight. The first pool
/// made becomes the instance and lives across scene changes; once any pool is destroyed,
/// `Instance` answers null for the rest of the run.
class BulletPool final : public engine::Behaviour {
  ENGINE_COMPONENT(BulletPool)

public:
  /// The bullet types: indexes into `bulletPrefab`.
  static constexpr int arrow = 0;
  static constexpr int pistol_bullet = 1;
  static constexpr int machine_gun_ammunition = 2;

  static BulletPool* Instance();

  /// One bullet template per type; the index is the type number. Template names must not
  /// hold "[" or "]": a bullet's type is read back from the brackets of its name.
  std::vector<engine::Ref<engine::SceneObject>> bulletPrefab;
  /// The parent of every bullet.
  engine::Ref<engine::Transform> bulletRoot;
  /// Bullets made per type at creation.
  int poolLen = 12;
  /// The collision layers of bullets fired by the player's side and by the others; a bullet
  /// is put on the lowest layer of the mask.
  engine::LayerMask playerLayer;
  engine::LayerMask enemyLayer;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  /// A new hidden bullet of `type`, named "<copy name>[type]" and wired to come back on its
  /// hit and at the end of its flight; null, with an error logged, for a type without a template.
  engine::SceneObject* CreateBulletInstance(int type);
  /// Takes an idle bullet of `type` off its queue (making one when the queue is empty) and
  /// puts it on its side's layer. It is still hidden: the caller places, shows and starts it.
  /// Null for a type the pool was not filled with.
  engine::SceneObject* GetBullet(int type, bool isPlayer);
  /// Hides a bullet, resets its trap and flight and queues it again at the back. A bullet
  /// already idle in its queue is left alone, so it is never handed out twice.
  void ReleaseBullet(engine::SceneObject& bullet);

  /// Idle bullets of `type`, first to be handed out first.
  const std::deque<engine::Ref<engine::SceneObject>>* IdleBullets(int type) const;
  /// Every bullet made so far, idle or flying (read-only; shown to scripts as "made").
  int MadeCount() const { return made; }

private:
  void InitBulletPool();
  static int LowestLayer(const engine::LayerMask& mask);

  static engine::RuntimeStatic<bool> _applicationIsQuit;
  static engine::RuntimeStatic<engine::Ref<BulletPool>> instance;
  std::map<int, std::deque<engine::Ref<engine::SceneObject>>> poolDict;
  int made = 0;
};

}  // namespace Scripts::KestGameKit::Tools
