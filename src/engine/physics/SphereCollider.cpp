/*
 * Leaves the centre and trigger flag to the Collider base and adds a radius, which goes into the
 * shape unscaled and is announced through ShapeChanged when set.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider({def.center, def.isTrigger}), radius_(def.radius) {}

void SphereCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("radius", radius_);
}

ColliderShape SphereCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Sphere, .center = center_, .radius = radius_};
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
