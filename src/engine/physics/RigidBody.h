#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Enum.h"
#include "engine/math/Math.h"

namespace engine {

struct BodyState;
namespace bullet {
struct BodyAccess;
}

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
  /// A force, acting over the next fixed step: Δv = F × step / mass.
  Force,
  /// An acceleration over the next fixed step, whatever the mass: Δv = F × step.
  Acceleration,
  /// An impulse, at once: Δv = F / mass.
  Impulse,
  /// A change of velocity, at once, whatever the mass: Δv = F.
  VelocityChange,
};
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

/// Settings of a rigid body; the defaults make a plain falling body of 1 kg.
struct RigidBodyDef {
  float mass = 1.0f;
  /// Kinematic bodies follow their transform and push dynamic ones; forces do not move them.
  bool isKinematic = false;
  bool useGravity = true;
  /// Linear and angular damping, as the fraction of velocity lost per second.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  /// Keeps the body from turning under contacts and joints.
  bool freezeRotation = false;
  /// Sweeps the body between steps so that small fast bodies (limbs, bullets) do not pass
  /// through thin colliders.
  bool continuousCollision = false;
};

/// A body simulated by the physics world. Colliders on its object, and on objects below it
/// down to the next body, make its shape; their volumes place its centre of mass. After each
/// fixed step a dynamic body's position and rotation are written to its transform; a
/// transform moved by a script moves the body with it (a kinematic body sweeps there and
/// pushes what is in the way, a dynamic one is placed there).
class RigidBody final : public Behaviour, public WithoutFrameHooks {
  ENGINE_COMPONENT(RigidBody)

public:
  bool HearsContacts() const override { return false; }
  // No per-frame hooks: the runtime's frame walks pass it by.
  void OnFixedUpdate() final {}
  void OnUpdate() final {}
  void OnLateUpdate() final {}

  RigidBody();
  explicit RigidBody(const RigidBodyDef& def);
  ~RigidBody() override;
  void Reflect(FieldVisitor& v) override;

  float Mass() const { return def_.mass; }
  /// Masses below 1e-7 are raised to it.
  void SetMass(float mass);
  bool IsKinematic() const { return def_.isKinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return def_.useGravity; }
  void SetUseGravity(bool useGravity);
  float Drag() const { return def_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool FreezeRotation() const { return def_.freezeRotation; }
  void SetFreezeRotation(bool freeze);
  bool ContinuousCollision() const { return def_.continuousCollision; }
  void SetContinuousCollision(bool continuous);

  /// World velocity of the centre of mass, in units per second.
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  /// World angular velocity, in radians per second.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);

  /// Pushes the centre of mass. Ignored by kinematic and disabled bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Pushes at a world point, which also turns the body.
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// The centre of mass in world space (the object's position until the body is simulated).
  Vector3 WorldCenterOfMass() const;
  /// A body at rest long enough stops being simulated until something touches or pushes it.
  bool IsSleeping() const;
  void WakeUp();

private:
  friend class PhysicsWorld;
  friend struct bullet::BodyAccess;
  void OnEnable() override;
  void OnDisable() override;
  void ConfigChanged();

  RigidBodyDef def_;
  // Velocities given while the body is not in a world; it starts with them.
  Vector3 initialVelocity_{0.0f};
  Vector3 initialAngularVelocity_{0.0f};
  // Made by the world on enable, dropped on disable.
  std::unique_ptr<BodyState> state_;
};

}  // namespace engine
