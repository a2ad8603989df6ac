#pragma once
// The drive behind a puppet's pins, in Bullet's terms. Each step every pinned body gets one
// linear and one angular impulse toward its target frame. The gains are those of a critically
// damped spring per unit of mass (and of world inertia for turning), so a light hand and a heavy
// chest settle alike; the spring is solved implicitly in its damping so that high gains stay
// stable at the 50 Hz step; accelerations are capped so a target far away is approached at a
// bounded pace instead of with a kick.
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

struct PinGains {
  /// Natural frequency of the position and orientation springs, in Hz.
  float frequency = 4.0f;
  /// 1 is critical damping.
  float damping = 1.0f;
  /// Caps in m/s² and rad/s², before the weight is applied.
  float maxAcceleration = 400.0f;
  float maxAngularAcceleration = 800.0f;
};

/// Where a body should be this step and how fast its target moves.
struct PinTarget {
  btVector3 position{0, 0, 0};
  btQuaternion rotation = btQuaternion::getIdentity();
  btVector3 velocity{0, 0, 0};
  btVector3 angularVelocity{0, 0, 0};
};

/// The rotation vector (axis × angle, the short way round) that turns `from` into `to`.
btVector3 RotationVector(const btQuaternion& from, const btQuaternion& to);

/// Applies this step's pin impulses to `body` at `weight` (0 leaves it alone). `holdUp` is the
/// acceleration that cancels gravity (minus gravity); it is scaled by the weight too, so a
/// half-pinned body sags.
void ApplyPin(btRigidBody& body, const PinTarget& target, float weight, const btVector3& holdUp, const PinGains& gains,
              float dt);

}  // namespace engine::bullet
