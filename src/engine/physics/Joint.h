#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class RigidBody;
struct JointState;
namespace bullet {
struct BodyAccess;
}

/// What every joint's definition holds; the joint definitions name the same fields, and
/// `Joint` reads them in one place.
struct JointDef {
  RigidBody* connectedBody = nullptr;
  Vector3 anchor{0.0f};
  bool enableCollision = false;
};

/// Base of the joints. A joint ties the rigid body on its own object to `connectedBody` (to
/// the world when that is null) at `anchor`, a point in its object's local space. The joint
/// takes the two bodies' poses at the moment it is first simulated as its rest pose (again
/// when it is re-enabled or its anchor, axes or connected body change); the connected body's
/// end of the anchor is found from them. A joint whose connected body is destroyed lets go.
/// Joined bodies do not collide with each other unless `enableCollision` is set.
class Joint : public Behaviour, public WithoutFrameHooks {
public:
  bool HearsContacts() const override { return false; }
  // No per-frame hooks: the runtime's frame walks pass it by.
  void OnFixedUpdate() final {}
  void OnUpdate() final {}
  void OnLateUpdate() final {}

  ~Joint() override;

  RigidBody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(RigidBody* body);
  const Vector3& Anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

protected:
  explicit Joint(const JointDef& def = {});
  /// Declares the fields every joint has.
  void ReflectJoint(FieldVisitor& v);
  /// The joint frame's axes in the object's local space; what they mean is the joint's.
  virtual Quaternion FrameRotation() const = 0;
  /// After a change of anchor or axes: the joint is made again, with a new rest pose.
  void FramesChanged() { framesChanged_ = true; }
  /// Limits or drive changed: the world sends them to the simulation before the next step.
  void SettingsChanged() { settingsChanged_ = true; }
  /// The rotation whose x axis is along `x` and whose y axis is `y` made square to it (any
  /// square axis when `y` is parallel to `x`).
  static Quaternion AxesRotation(const Vector3& x, const Vector3& y);

  Ref<RigidBody> connectedBody_;
  Vector3 anchor_{0.0f};
  bool enableCollision_ = false;

private:
  friend class PhysicsWorld;
  friend struct bullet::BodyAccess;
  void OnEnable() override;
  void OnDisable() override;
  /// Makes the solver's constraint between the two bodies' frames.
  virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                            const btTransform& frameB) const = 0;
  /// Passes limits and drives to the constraint; runs before every step.
  virtual void ApplySettings(btTypedConstraint& constraint) const = 0;

  bool framesChanged_ = false;
  bool rebuild_ = false;
  // Set until the world has sent the limits and drive; a new constraint always takes them.
  bool settingsChanged_ = true;
  // Made by the world on enable, dropped on disable.
  std::unique_ptr<JointState> state_;
};

}  // namespace engine
