/*
 * Holds a plane's centre and trigger flag and describes them as a collider shape; moving the
 * centre stores the value before ShapeChanged announces it.
 */
#include "engine/physics/PlaneCollider.h"

namespace engine {

PlaneCollider::PlaneCollider(const PlaneColliderDef& def) : center_(def.center) { isTrigger_ = def.isTrigger; }

void PlaneCollider::Reflect(FieldVisitor& v) {
  ReflectCollider(v);
  v.Field("center", center_);
}

ColliderShape PlaneCollider::Shape() const { return ColliderShape{.kind = ColliderShape::Kind::Plane, .center = center_}; }

void PlaneCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

}  // namespace engine
