/*
 * Looks straight into the state of a body or joint and lends out its Bullet objects; callers must
 * not delete them.
 */
#include "engine/physics/internal/BodyAccess.h"

#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine::bullet {

btRigidBody* BodyAccess::Simulated(const RigidBody& body) {
  const BodyState* st = body.state_.get();
  // A body flagged for rebuild is withheld too, as its settings no longer match the simulation.
  if (!st || !st->inWorld || st->needsRebuild || body.IsKinematic()) return nullptr;
  return st->body.get();
}

const btTransform* BodyAccess::Offset(const RigidBody& body) {
  const BodyState* st = body.state_.get();
  return st && st->offset ? &st->principal : nullptr;
}

btTypedConstraint* BodyAccess::Constraint(const Joint& joint) {
  const JointState* st = joint.state_.get();
  return st ? st->constraint.get() : nullptr;
}

}  // namespace engine::bullet
