/*
 * Registers the rigid body, collider and joint components with the registry it is given, one
 * template call per C++ type, and keeps no state itself. A new component type needs its own call
 * here to be registered with them.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.RegisterComponent<RigidBody>();
  registry.RegisterComponent<BoxCollider>();
  registry.RegisterComponent<PlaneCollider>();
  registry.RegisterComponent<CapsuleCollider>();
  registry.RegisterComponent<SphereCollider>();
  registry.RegisterComponent<ConeTwistJoint>();
  registry.RegisterComponent<HingeJoint>();
}

}  // namespace engine
