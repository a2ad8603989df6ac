/*
 * Keeps the fields the collider shapes share and ties a collider to the physics world while it is
 * enabled. Setters touch no simulation object: they store the value and raise a flag for the
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

Collider::Collider(const ColliderDef& def) : isTrigger_(def.isTrigger), center_(def.center) {}
Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const {
  // Starts at the collider's own object and climbs to the root. A disabled body is passed over, so
  // one further up can still be found.
  for (const SceneObject* o = &GameObject(); o; o = o->Parent())
    for (const auto& component : o->Components())
      if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->IsActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::ReflectCollider(FieldVisitor& v) {
  v.Field("isTrigger", isTrigger_);
  v.Field("center", center_);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::OnEnable() { PhysicsWorld::Require().AddCollider(*this); }

void Collider::OnDisable() {
  // Without a state the collider is in no world and there is nothing to remove.
  if (state_) state_->world->RemoveCollider(*this);
}

}  // namespace engine
