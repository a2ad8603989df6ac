#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const BoxColliderDef& def) : center_(def.center), size_(def.size) { isTrigger_ = def.isTrigger; }

void BoxCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("center", center_);
  v.Field("size", size_);
}

ColliderShape BoxCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Box, .center = center_, .size = size_};
}

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
