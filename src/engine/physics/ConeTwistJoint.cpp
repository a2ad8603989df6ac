/*
 * Builds a Bullet cone-twist constraint and feeds it limits in degrees and an optional drive
 * toward a target rotation. Changing an axis asks for new frames and a new rest pose, while limits
 * and drive only raise the settings flag. ApplySettings later carries those values to the
 * constraint that MakeConstraint created.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

// The definition carries no drive and no collision choice, so both start off.
ConeTwistJoint::ConeTwistJoint(const ConeTwistJointDef& def)
    : Joint({def.connectedBody, def.anchor}),
      twistAxis_(def.twistAxis),
      swingAxis_(def.swingAxis),
      swingLimit_(def.swingLimit),
      swingLimit2_(def.swingLimit2),
      twistLimit_(def.twistLimit) {}

void ConeTwistJoint::Reflect(FieldVisitor& v) {
  ReflectJoint(v);
  v.Field("twistAxis", twistAxis_);
  v.Field("swingAxis", swingAxis_);
  v.Field("swingLimit", swingLimit_);
  v.Field("swingLimit2", swingLimit2_);
  v.Field("twistLimit", twistLimit_);
  v.Field("useMotor", useMotor_);
  v.Field("targetRotation", targetRotation_);
  v.Field("motorStrength", motorStrength_);
}

void ConeTwistJoint::SetTwistAxis(const Vector3& axis) {
  twistAxis_ = axis;
  FramesChanged();
}

void ConeTwistJoint::SetSwingAxis(const Vector3& axis) {
  swingAxis_ = axis;
  FramesChanged();
}

void ConeTwistJoint::SetLimits(float swingLimit, float swingLimit2, float twistLimit) {
  if (swingLimit == swingLimit_ && swingLimit2 == swingLimit2_ && twistLimit == twistLimit_) return;
  swingLimit_ = swingLimit;
  swingLimit2_ = swingLimit2;
  twistLimit_ = twistLimit;
  SettingsChanged();
}

// Drives are set every step by whoever drives them, mostly to what they already are: only a
// real change goes to the simulation.
void ConeTwistJoint::SetUseMotor(bool use) {
  if (use == useMotor_) return;
  useMotor_ = use;
  SettingsChanged();
}

void ConeTwistJoint::SetTargetRotation(const Quaternion& target) {
  // Normalised before the comparison because the stored target has unit length: twice the identity
  // becomes the identity and changes nothing when that is already set.
  const Quaternion normalised = glm::normalize(target);
  if (normalised == targetRotation_) return;
  targetRotation_ = normalised;
  SettingsChanged();
}

void ConeTwistJoint::SetMotorStrength(float torque) {
  // A negative torque counts as none: -5 is stored as 0.
  const float strength = torque < 0.0f ? 0.0f : torque;
  if (strength == motorStrength_) return;
  motorStrength_ = strength;
  SettingsChanged();
}

Quaternion ConeTwistJoint::FrameRotation() const { return AxesRotation(twistAxis_, swingAxis_); }

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const btTransform& frameA,
                                                                  const btTransform& frameB) const {
  return std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
}

void ConeTwistJoint::ApplySettings(btTypedConstraint& constraint) const {
  // The cast relies on MakeConstraint having made this constraint. Limits lose their sign below,
  // so -45 and 45 both give about 0.785 radians.
  auto& cone = static_cast<btConeTwistConstraint&>(constraint);
  // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
  cone.setLimit(std::abs(swingLimit2_) * kDegToRad, std::abs(swingLimit_) * kDegToRad, std::abs(twistLimit_) * kDegToRad);
  cone.enableMotor(useMotor_);
  // With the drive off, target and strength stay in the joint; SetUseMotor(true) raises the flag
  // that gets them sent.
  if (!useMotor_) return;
  // Torque times step length is the impulse one step may use: 50 N·m over a step of 0.02 s would
  // give 1 N·m·s.
  cone.setMaxMotorImpulse(motorStrength_ * Time::kFixedDeltaTime);
  cone.setMotorTargetInConstraintSpace(bullet::ToBt(targetRotation_));
}

}  // namespace engine
