#pragma once
// For engine modules that drive bodies every step (the puppet): the simulated Bullet objects
// behind a body or a joint, without going through the component's per-call checks.
#include <btBulletDynamicsCommon.h>

namespace engine {

class Joint;
class RigidBody;

namespace bullet {

struct BodyAccess {
  /// The body as the simulation has it, or null while it is not simulated (disabled, kinematic
  /// bodies included, or not yet built by the world's next step).
  static btRigidBody* Simulated(const RigidBody& body);
  /// The centre-of-mass frame in the body's object frame, or null when it is identity (the
  /// centre of mass at the object's origin, and always until simulated).
  static const btTransform* Offset(const RigidBody& body);
  /// The joint's constraint while the world simulates it, else null.
  static btTypedConstraint* Constraint(const Joint& joint);
};

}  // namespace bullet
}  // namespace engine
