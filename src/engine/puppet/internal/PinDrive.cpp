#include "engine/puppet/internal/PinDrive.h"

#include <cmath>

namespace engine::bullet {
namespace {

constexpr float kTwoPi = 6.28318530718f;

btVector3 Capped(const btVector3& v, float limit) {
  btScalar length2 = v.length2();
  return length2 > limit * limit ? v * (limit / std::sqrt(length2)) : v;
}

// Acceleration of a spring-damper toward `error` whose damping is taken at the end of the step
// (implicit), which keeps it stable at gains where the explicit form overshoots.
btVector3 SpringAcceleration(const btVector3& error, const btVector3& velocity, const btVector3& targetVelocity,
                             const PinGains& gains, float dt) {
  float omega = kTwoPi * gains.frequency;
  float stiffness = omega * omega;
  float damping = 2.0f * gains.damping * omega;
  return (stiffness * (error - velocity * dt) + damping * (targetVelocity - velocity)) / (1.0f + damping * dt);
}

}  // namespace

btVector3 RotationVector(const btQuaternion& from, const btQuaternion& to) {
  btQuaternion turn = to * from.inverse();
  if (turn.w() < 0) turn = -turn;
  btVector3 axis(turn.x(), turn.y(), turn.z());
  btScalar sine = axis.length();
  // The angle is 2·atan(sine / w). Pins mostly see turns of a degree or two, where a short
  // series is exact to float precision and spares the arc tangent.
  btScalar ratio = sine / turn.w();
  if (ratio < 0.05f) return axis * ((2.0f / turn.w()) * (1.0f - ratio * ratio * (1.0f / 3.0f)));
  btScalar angle = 2.0f * std::atan2(sine, turn.w());
  return axis * (angle / sine);
}

void ApplyPin(btRigidBody& body, const PinTarget& target, float weight, const btVector3& holdUp, const PinGains& gains,
              float dt) {
  if (weight <= 0.0f || body.getInvMass() <= 0.0f) return;
  const btTransform& now = body.getCenterOfMassTransform();

  btVector3 error = target.position - now.getOrigin();
  btVector3 accel = Capped(SpringAcceleration(error, body.getLinearVelocity(), target.velocity, gains, dt),
                           gains.maxAcceleration);
  body.applyCentralImpulse((accel + holdUp) * (weight * dt / body.getInvMass()));

  btVector3 turn = RotationVector(body.getOrientation(), target.rotation);
  btVector3 alpha = Capped(SpringAcceleration(turn, body.getAngularVelocity(), target.angularVelocity, gains, dt),
                           gains.maxAngularAcceleration);
  // World inertia times alpha, through the body's principal axes: R · diag(I) · Rᵀ · alpha.
  const btMatrix3x3& basis = now.getBasis();
  btVector3 local = basis.transpose() * alpha;
  btVector3 torque = basis * (local * body.getLocalInertia());
  body.applyTorqueImpulse(torque * (weight * dt));
}

}  // namespace engine::bullet
