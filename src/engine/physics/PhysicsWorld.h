#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Joint;
class RigidBody;

/// The runtime's physics world, on Bullet. Made when the first body, collider or joint is
/// enabled. Once per fixed step, after the behaviours' OnFixedUpdate, it moves into the
/// simulation what scripts moved, steps it by 0.02 s, writes dynamic bodies back to their
/// transforms, and then delivers the step's collision-begin and trigger enter/exit callbacks.
///
/// It owns every Bullet object; components keep only a handle that it makes when they are
/// enabled and drops (after taking their objects out of the simulation) when they are
/// disabled, or when the world itself goes.
class PhysicsWorld final : public RuntimeModule {
public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  /// The world of the current runtime, or null when nothing physical was ever enabled.
  static PhysicsWorld* Current();

  void FixedStepPhase() override;

  /// Hits along the ray within `maxDistance` on layers of `mask`, nearest first; only the
  /// nearest when `nearestOnly`.
  std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool nearestOnly);

private:
  struct Impl;
  friend class RigidBody;
  friend class Collider;
  friend class Joint;
  static PhysicsWorld& Require();

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  /// Brings the simulation up to what scripts changed (new colliders and bodies, moves), as
  /// before a step or a query.
  void Prepare();

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
