#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct ConeTwistJointDef {
  RigidBody* connectedBody = nullptr;
  Vector3 anchor{0.0f};
  Vector3 twistAxis{1.0f, 0.0f, 0.0f};
  Vector3 swingAxis{0.0f, 1.0f, 0.0f};
  float swingLimit = 45.0f;
  float swingLimit2 = 45.0f;
  float twistLimit = 30.0f;
};

/// A ball joint with a cone limit, for ragdoll limbs. The joint frame has x along
/// `twistAxis`, y along `swingAxis` (made square to it) and z square to both, in the
/// object's local space. The body may twist about x by up to `twistLimit` degrees either
/// way and swing about y by up to `swingLimit` and about z by up to `swingLimit2`.
///
/// The drive pulls the body toward `targetRotation`: the rotation of this body's joint frame
/// relative to the connected body's, in the connected body's joint frame, so that identity
/// holds the rest pose. `motorStrength` is the largest torque (N·m) it may use; 0 leaves the
/// joint limp. While the drive is on, the target is clamped into the limits and the drive
/// takes their place.
class ConeTwistJoint final : public Joint {
  ENGINE_COMPONENT(ConeTwistJoint)

public:
  ConeTwistJoint() = default;
  explicit ConeTwistJoint(const ConeTwistJointDef& def);
  void Reflect(FieldVisitor& v) override;

  const Vector3& TwistAxis() const { return twistAxis_; }
  void SetTwistAxis(const Vector3& axis);
  const Vector3& SwingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& axis);
  float SwingLimit() const { return swingLimit_; }
  float SwingLimit2() const { return swingLimit2_; }
  float TwistLimit() const { return twistLimit_; }
  /// Limits in degrees.
  void SetLimits(float swingLimit, float swingLimit2, float twistLimit);

  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  const Quaternion& TargetRotation() const { return targetRotation_; }
  void SetTargetRotation(const Quaternion& target);
  float MotorStrength() const { return motorStrength_; }
  void SetMotorStrength(float torque);

protected:
  Quaternion FrameRotation() const override;

private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;
  void ApplySettings(btTypedConstraint& constraint) const override;

  Vector3 twistAxis_{1.0f, 0.0f, 0.0f};
  Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
  float swingLimit_ = 45.0f;
  float swingLimit2_ = 45.0f;
  float twistLimit_ = 30.0f;
  bool useMotor_ = false;
  Quaternion targetRotation_ = IdentityRotation();
  float motorStrength_ = 0.0f;
};

}  // namespace engine
