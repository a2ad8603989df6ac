#include "engine/physics/CapsuleCollider.h"

namespace engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : center_(def.center), radius_(def.radius), height_(def.height) {
  isTrigger_ = def.isTrigger;
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
  v.Field("height", height_);
}

ColliderShape CapsuleCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Capsule, .center = center_, .radius = radius_, .height = height_};
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

}  // namespace engine
