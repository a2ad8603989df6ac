/*
 * Takes the references and the contact list by value and moves them in, so a collision owns its
 * contacts.
 */
#include "engine/physics/Collision.h"

namespace engine {

Collision::Collision(Ref<Collider> other, Ref<SceneObject> otherObject, Ref<RigidBody> otherBody,
                     std::vector<ContactPoint> contacts, const Vector3& relativeVelocity)
    : other_(std::move(other)),
      otherObject_(std::move(otherObject)),
      otherBody_(std::move(otherBody)),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

}  // namespace engine
