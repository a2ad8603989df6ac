/*
 * Keeps the edge lengths of a box and describes it as a ColliderShape; a new size only marks the
 * shape for the world to rebuild.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const BoxColliderDef& def) : Collider({def.center, def.isTrigger}), size_(def.size) {}

void BoxCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("size", size_);
}

ColliderShape BoxCollider::Shape() const {
  return ColliderShape{.kind = ColliderShape::Kind::Box, .center = center_, .size = size_};
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

}  // namespace engine
