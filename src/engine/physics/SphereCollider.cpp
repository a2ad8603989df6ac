#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(const SphereColliderDef& def) : center_(def.center), radius_(def.radius) {
  isTrigger_ = def.isTrigger;
}

void SphereCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
}

ColliderShape SphereCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Sphere, .center = center_, .radius = radius_};
}

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

}  // namespace engine
