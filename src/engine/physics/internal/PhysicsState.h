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
class Transform;

namespace bullet {
/// What a Bullet collision object's user index says it is; its user pointer is the state.
enum class ObjectKind : int { Body = 1, LoneCollider = 2 };
}  // namespace bullet

struct ColliderState;

struct BodyState {
  // Read by every step's passes over the bodies, so kept together at the front.
  std::unique_ptr<btRigidBody> body;
  // The component and its transform; the state is dropped before either goes.
  RigidBody* owner = nullptr;
  Transform* transform = nullptr;
  // The transform's version as the world last looked at it before a step or a query.
  uint64_t versionNow = 0;
  // Transform version when the body and its transform last agreed.
  uint64_t syncedVersion = 0;
  btVector3 velocityBeforeStep{0, 0, 0};
  int depth = 0;
  bool needsRebuild = true;
  bool inWorld = false;
  // As the body was last built; a change of it rebuilds the body before the next step.
  bool kinematic = false;
  // Whether `principal` is anything but identity (most bodies have their centre of mass at
  // their object's origin).
  bool offset = false;

  // The world that made this state; it drops every state it made before it goes.
  PhysicsWorld* world = nullptr;
  Ref<RigidBody> self;
  int id = 0;  // the body's instance id, for the pair filter
  std::unique_ptr<btCompoundShape> compound;
  // Solid colliders that make the compound; child i of the compound is slots[i]'s shape.
  // A collider leaves this list before its state is dropped.
  std::vector<ColliderState*> slots;
  // The simulated frame (centre of mass, principal axes) in the object's frame.
  btTransform principal = btTransform::getIdentity();
  // Bumps whenever `principal` changes, so joints rebuild their frames.
  uint64_t generation = 0;
};

struct ColliderState {
  // Read by every step's passes over the colliders, so kept together at the front.
  // The component; the state is dropped before it goes.
  Collider* owner = nullptr;
  // The body state it belongs to (see `body`).
  BodyState* bodyState = nullptr;
  // Static colliders and triggers have a collision object of their own; solid colliders of
  // a body are children of its compound instead.
  std::unique_ptr<btCollisionObject> lone;
  uint64_t syncedVersion = 0;
  int layer = 0;
  // False until the world has placed it (in a compound or as its own object).
  bool assigned = false;
  // A solid part on its body's own object: its transform is the body's.
  bool onBodyObject = false;

  PhysicsWorld* world = nullptr;
  Ref<Collider> self;
  std::unique_ptr<btCollisionShape> shape;
  // The body it belongs to (as a compound child, or followed by its own object); the body
  // lets go of its colliders before its state is dropped.
  Ref<RigidBody> body;
  int bodyId = 0;
  float volume = 0.0f;
  Vector3 scale{1.0f};
  // Whether some behaviour on its object or its body's object hears contacts, as of the
  // component epoch in `heardAt` (none: not looked at since it was placed).
  bool hears = true;
  uint64_t heardAt = UINT64_MAX;
  // Pose of the shape in the body object's frame (compound children only).
  btTransform localPose = btTransform::getIdentity();
};

struct JointState {
  // The component; the state is dropped before it goes.
  Joint* owner = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  // The component epoch when the joint last looked for the body on its object.
  uint64_t bodyCheckedAt = UINT64_MAX;
  Ref<RigidBody> a;
  Ref<RigidBody> b;
  // Built to a body rather than the world: once that body is destroyed the joint lets go,
  // instead of taking the world for it.
  bool toBody = false;
  PhysicsWorld* world = nullptr;
  uint64_t generationA = 0;
  uint64_t generationB = 0;
  // The joint frame in each object's frame (b's is in world space when b is the world),
  // taken when the joint is first built and kept across rebuilds.
  bool framesKnown = false;
  btTransform frameInA = btTransform::getIdentity();
  btTransform frameInB = btTransform::getIdentity();
  bool reportedMissingBody = false;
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
