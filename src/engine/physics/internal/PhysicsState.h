#pragma once
// What the physics world keeps for each enabled body, collider and joint. Components own
// these through a handle, but only the world makes, changes and drops them; every raw
// Bullet pointer lives here and ends with its state.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;
class RigidBody;

namespace bullet {
/// What a Bullet collision object's user index says it is; its user pointer is the state.
enum class ObjectKind : int { Body = 1, LoneCollider = 2 };
}  // namespace bullet

struct ColliderState;

struct BodyState {
  // The world that made this state; it drops every state it made before it goes.
  PhysicsWorld* world = nullptr;
  Ref<RigidBody> self;
  int id = 0;  // the body's instance id, for the pair filter
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  // Solid colliders that make the compound; child i of the compound is slots[i]'s shape.
  // A collider leaves this list before its state is dropped.
  std::vector<ColliderState*> slots;
  // The simulated frame (centre of mass, principal axes) in the object's frame.
  btTransform principal = btTransform::getIdentity();
  // Bumps whenever `principal` changes, so joints rebuild their frames.
  uint64_t generation = 0;
  // Transform version when the body and its transform last agreed.
  uint64_t syncedVersion = 0;
  bool needsRebuild = true;
  bool inWorld = false;
  btVector3 velocityBeforeStep{0, 0, 0};
  int depth = 0;
};

struct ColliderState {
  PhysicsWorld* world = nullptr;
  Ref<Collider> self;
  std::unique_ptr<btCollisionShape> shape;
  // Static colliders and triggers have a collision object of their own; solid colliders of
  // a body are children of its compound instead.
  std::unique_ptr<btCollisionObject> lone;
  // The body it belongs to (as a compound child, or followed by its own object); the body
  // lets go of its colliders before its state is dropped.
  Ref<RigidBody> body;
  BodyState* bodyState = nullptr;
  int bodyId = 0;
  // False until the world has placed it (in a compound or as its own object).
  bool assigned = false;
  int layer = 0;
  float volume = 0.0f;
  Vector3 scale{1.0f};
  // Whether some behaviour on its object or its body's object hears contacts, as of the
  // component epoch in `heardAt` (none: not looked at since it was placed).
  bool hears = true;
  uint64_t heardAt = UINT64_MAX;
  // Pose of the shape in the body object's frame (compound children only).
  btTransform localPose = btTransform::getIdentity();
  uint64_t syncedVersion = 0;
};

struct JointState {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  Ref<RigidBody> a;
  Ref<RigidBody> b;
  // Built to a body rather than the world: once that body is destroyed the joint lets go,
  // instead of taking the world for it.
  bool toBody = false;
  uint64_t generationA = 0;
  uint64_t generationB = 0;
  // The joint frame in each object's frame (b's is in world space when b is the world),
  // taken when the joint is first built and kept across rebuilds.
  bool framesKnown = false;
  btTransform frameInA = btTransform::getIdentity();
  btTransform frameInB = btTransform::getIdentity();
  bool reportedMissingBody = false;
  // The component epoch when the joint last looked for the body on its object.
  uint64_t bodyCheckedAt = UINT64_MAX;
};

namespace bullet {

/// The collider behind part `part` of a collision object (a compound child's index, or -1).
inline ColliderState* ColliderAt(const btCollisionObject& object, int part) {
  switch (static_cast<ObjectKind>(object.getUserIndex())) {
    case ObjectKind::Body: {
      const auto& slots = static_cast<const BodyState*>(object.getUserPointer())->slots;
      if (part >= 0 && part < static_cast<int>(slots.size())) return slots[static_cast<size_t>(part)];
      return slots.size() == 1 ? slots.front() : nullptr;
    }
    case ObjectKind::LoneCollider:
      return static_cast<ColliderState*>(object.getUserPointer());
  }
  return nullptr;
}

/// The body state behind a collision object (its own, or the one a lone collider follows).
inline BodyState* BodyAt(const btCollisionObject& object) {
  switch (static_cast<ObjectKind>(object.getUserIndex())) {
    case ObjectKind::Body:
      return static_cast<BodyState*>(object.getUserPointer());
    case ObjectKind::LoneCollider:
      return static_cast<ColliderState*>(object.getUserPointer())->bodyState;
  }
  return nullptr;
}

}  // namespace bullet
}  // namespace engine
