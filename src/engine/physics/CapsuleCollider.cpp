/*
 * Keeps a capsule's radius and height and describes them, with the inherited centre, as a
 * ColliderShape for the world to build.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider({def.center, def.isTrigger}), radius_(def.radius), height_(def.height) {}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
}

// Passes the values on as stored: a radius of 0.5 with a height of 0.6 goes out unchanged.
ColliderShape CapsuleCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Capsule, .center = center_, .radius = radius_, .height = height_};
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
