#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

namespace engine {

class RigidBody;
struct ColliderState;

/// The shape a collider stands for, in its object's local space before scale.
struct ColliderShape {
  /// A plane faces +y through `center` and never joins a body.
  enum class Kind { Box, Sphere, Capsule, Plane };
  Kind kind = Kind::Box;
  Vector3 center{0.0f};
  /// Box edge lengths.
  Vector3 size{1.0f};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule height along y, end caps included.
  float height = 2.0f;
};

/// What every collider's definition holds; the shape definitions name the same fields, and
/// `Collider` reads them in one place.
struct ColliderDef {
  Vector3 center{0.0f};
  bool isTrigger = false;
};

/// Base of the colliders. A collider joins the nearest enabled rigid body on its object or
/// above it (one shape per body); with none it is static. Enabling and disabling the
/// component, or its object, adds it to and removes it from the world. A trigger takes no
/// part in contacts: it reports objects entering and leaving it.
///
/// Callbacks go to the behaviours of the collider's object and of its body's object:
/// `OnCollisionBegin` once when two colliders start touching, at least one of them on a
/// dynamic body; `OnTriggerEnter` / `OnTriggerExit` once when a collider starts / stops
/// overlapping a trigger, at least one of the two on a body (kinematic counts). A collider
/// that is disabled, deactivated or destroyed ends its touches without callbacks.
class Collider : public Behaviour, public WithoutFrameHooks {
public:
  bool HearsContacts() const override { return false; }
  // No per-frame hooks: the runtime's frame walks pass it by.
  void OnFixedUpdate() final {}
  void OnUpdate() final {}
  void OnLateUpdate() final {}

  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// The shape's centre in its object's local space (scaled with the object).
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// The body this collider belongs to: the nearest active, enabled rigid body on its
  /// object or above it; null for a static collider.
  RigidBody* AttachedRigidBody() const;

  /// The shape, for the world that builds it.
  virtual ColliderShape Shape() const = 0;

protected:
  explicit Collider(const ColliderDef& def = {});
  /// Declares the fields every collider has.
  void ReflectCollider(FieldVisitor& v);
  /// Derived classes call this after changing the shape, so the world rebuilds it.
  void ShapeChanged() { shapeDirty_ = true; }

  bool isTrigger_ = false;
  Vector3 center_{0.0f};

private:
  friend class PhysicsWorld;
  void OnEnable() override;
  void OnDisable() override;

  bool shapeDirty_ = false;
  // Made by the world on enable, dropped on disable.
  std::unique_ptr<ColliderState> state_;
};

}  // namespace engine
