#pragma once
#include "engine/physics/Joint.h"

namespace engine {

struct HingeJointDef {
  RigidBody* connectedBody = nullptr;
  Vector3 anchor{0.0f};
  Vector3 axis{1.0f, 0.0f, 0.0f};
  bool useLimits = false;
  float lowerLimit = -90.0f;
  float upperLimit = 90.0f;
};

/// A hinge about `axis` (the object's local space) through the anchor. With `useLimits` the
/// angle from the rest pose stays within [lowerLimit, upperLimit] degrees.
class HingeJoint final : public Joint {
  ENGINE_COMPONENT(HingeJoint)

public:
  HingeJoint() = default;
  explicit HingeJoint(const HingeJointDef& def);
  void Reflect(FieldVisitor& v) override;

  const Vector3& Axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  float LowerLimit() const { return lowerLimit_; }
  float UpperLimit() const { return upperLimit_; }
  void SetLimits(float lower, float upper);

protected:
  Quaternion FrameRotation() const override;

private:
  std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;
  void ApplySettings(btTypedConstraint& constraint) const override;

  Vector3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  float lowerLimit_ = -90.0f;
  float upperLimit_ = 90.0f;
};

}  // namespace engine
