/*
 * Builds a Bullet hinge constraint from one axis and optional limits in degrees. A new axis asks
 * for new frames and so a new rest pose; limits only raise the settings flag and reach the
 * constraint through ApplySettings.
 */
#include "engine/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/physics/RigidBody.h"

namespace engine {

HingeJoint::HingeJoint(const HingeJointDef& def)
    : Joint({def.connectedBody, def.anchor}),
      axis_(def.axis),
      useLimits_(def.useLimits),
      lowerLimit_(def.lowerLimit),
      upperLimit_(def.upperLimit) {}

void HingeJoint::Reflect(FieldVisitor& v) {
  ReflectJoint(v);
  v.Field("axis", axis_);
  v.Field("useLimits", useLimits_);
  v.Field("lowerLimit", lowerLimit_);
  v.Field("upperLimit", upperLimit_);
}

void HingeJoint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  FramesChanged();
}

void HingeJoint::SetUseLimits(bool use) {
  if (use == useLimits_) return;
  useLimits_ = use;
  SettingsChanged();
}

// Limits are stored even while they are switched off; ApplySettings leaves the hinge free until
// SetUseLimits(true).
void HingeJoint::SetLimits(float lower, float upper) {
  if (lower == lowerLimit_ && upper == upperLimit_) return;
  lowerLimit_ = lower;
  upperLimit_ = upper;
  SettingsChanged();
}

Quaternion HingeJoint::FrameRotation() const {
  // Bullet turns a hinge about its frame's z axis: put z along the hinge's axis.
  Vector3 z = SafeNormalize(axis_);
  // A zero axis has no direction and falls back to +x.
  if (z == vec3::zero) z = vec3::right;
  // Any x square to z will do. The cross product with up shrinks to nothing as z nears the y axis,
  // so +x takes its place there. For z = (1, 0, 0) this gives x = (0, 0, -1) and, below, y = (0,
  // 1, 0).
  Vector3 x = SafeNormalize(glm::cross(std::abs(z.y) < 0.9f ? vec3::up : vec3::right, z));
  return AxesRotation(x, glm::cross(z, x));
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
  return std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
}

void HingeJoint::ApplySettings(btTypedConstraint& constraint) const {
  auto& hinge = static_cast<btHingeConstraint&>(constraint);
  // A lower limit above the upper one leaves Bullet's hinge free.
  if (useLimits_)
    hinge.setLimit(lowerLimit_ * kDegToRad, upperLimit_ * kDegToRad);
  else
    hinge.setLimit(1.0f, -1.0f);
}

}  // namespace engine
