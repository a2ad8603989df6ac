#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// One point where two colliders touch, seen from the collider that receives it.
struct ContactPoint {
  /// Between the two surfaces, in world space.
  Vector3 point{0.0f};
  /// Unit normal pointing from the other collider toward this one.
  Vector3 normal{0.0f};
  /// Distance between the surfaces along the normal; negative while they overlap.
  float separation = 0.0f;
};

/// What `OnCollisionBegin` receives: the other collider, its object and body, the points of
/// contact and how fast the two met. The references answer null once their targets are gone.
class Collision {
public:
  Collision(Ref<Collider> other, Ref<SceneObject> otherObject, Ref<RigidBody> otherBody,
            std::vector<ContactPoint> contacts, const Vector3& relativeVelocity);

  Collider* OtherCollider() const { return other_.Get(); }
  SceneObject* OtherObject() const { return otherObject_.Get(); }
  /// The body the other collider belongs to; null for a static collider.
  RigidBody* OtherBody() const { return otherBody_.Get(); }

  const std::vector<ContactPoint>& Contacts() const { return contacts_; }
  size_t ContactCount() const { return contacts_.size(); }
  const ContactPoint& GetContact(size_t index) const { return contacts_.at(index); }
  /// The other body's velocity minus this one's, just before the step in which they met
  /// (a static collider counts as still).
  const Vector3& RelativeVelocity() const { return relativeVelocity_; }

private:
  Ref<Collider> other_;
  Ref<SceneObject> otherObject_;
  Ref<RigidBody> otherBody_;
  std::vector<ContactPoint> contacts_;
  Vector3 relativeVelocity_;
};

}  // namespace engine
