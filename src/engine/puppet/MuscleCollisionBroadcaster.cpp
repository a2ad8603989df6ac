#include "engine/puppet/MuscleCollisionBroadcaster.h"

#include <algorithm>

#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/puppet/Puppet.h"

namespace engine {

void MuscleCollisionBroadcaster::Reflect(FieldVisitor& v) {
  v.Field("puppet", puppet);
  v.Field("muscleIndex", muscleIndex);
}

void MuscleCollisionBroadcaster::Hit(float unpin, const Vector3& force, const Vector3& point) {
  if (Puppet* p = puppet.Get()) p->Hit(muscleIndex, unpin, force, point);
}

float MuscleCollisionBroadcaster::ImpactImpulse(const Collision& collision, float ownMass) {
  if (collision.ContactCount() == 0) return 0.0f;
  // The normal points from the other collider toward this one: closing means the other side
  // moves along it faster than this one does.
  float closing = std::max(0.0f, glm::dot(collision.RelativeVelocity(), collision.GetContact(0).normal));
  float mass = ownMass;
  if (RigidBody* other = collision.OtherBody(); other && !other->IsKinematic())
    mass = ownMass * other->Mass() / (ownMass + other->Mass());
  return closing * mass;
}

void MuscleCollisionBroadcaster::OnCollisionBegin(const Collision& collision) {
  Puppet* p = puppet.Get();
  RigidBody* own = GameObject().GetComponent<RigidBody>();
  if (!p || !own || muscleIndex < 0) return;
  // Limbs of the same ragdoll brushing each other are not blows.
  if (p->OwnsBody(collision.OtherBody())) return;
  float impulse = ImpactImpulse(collision, own->Mass());
  if (impulse < p->hitImpulseThreshold) return;
  p->Unpin(muscleIndex, impulse * p->unpinPerImpulse, impulse);
}

}  // namespace engine
