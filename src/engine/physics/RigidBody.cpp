/*
 * Keeps a body's settings in def_ and passes motion on to Bullet through state_, which exists only
 * while the body is enabled. Setting changes are written to def_ and merely flag the Bullet body
 * for a rebuild, whereas velocities and pushes reach it at once. Without state_, velocities are
 * stored as starting values and pushes are dropped.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {
namespace {
// Bullet treats a mass of zero as immovable, and AddForce divides by the mass, so it must stay
// above zero.
constexpr float kMinimumMass = 1e-7f;
}  // namespace

using bullet::FromBt;
using bullet::ToBt;

RigidBody::RigidBody() = default;

RigidBody::RigidBody(const RigidBodyDef& def) : def_(def) { def_.mass = std::max(def_.mass, kMinimumMass); }

// Defined here because unique_ptr needs the complete BodyState to delete it, and the header only
// declares that type.
RigidBody::~RigidBody() = default;

void RigidBody::Reflect(FieldVisitor& v) {
  v.Field("mass", def_.mass);
  v.Field("isKinematic", def_.isKinematic);
  v.Field("useGravity", def_.useGravity);
  v.Field("drag", def_.drag);
  v.Field("angularDrag", def_.angularDrag);
  v.Field("freezeRotation", def_.freezeRotation);
  v.Field("continuousCollision", def_.continuousCollision);
  v.Op("WakeUp", this, &RigidBody::WakeUp);
}

// Several changes in a row cost one rebuild, since each only sets the same flag. Without state_
// there is nothing to flag, and def_ alone carries the setting.
void RigidBody::ConfigChanged() {
  if (state_) state_->needsRebuild = true;
}

void RigidBody::SetMass(float mass) {
  def_.mass = std::max(mass, kMinimumMass);
  ConfigChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same value again must not force a rebuild.
  if (def_.isKinematic == kinematic) return;
  def_.isKinematic = kinematic;
  ConfigChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
  def_.useGravity = useGravity;
  ConfigChanged();
}

void RigidBody::SetDrag(float drag) {
  def_.drag = drag;
  ConfigChanged();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  def_.angularDrag = angularDrag;
  ConfigChanged();
}

void RigidBody::SetFreezeRotation(bool freeze) {
  def_.freezeRotation = freeze;
  ConfigChanged();
}

void RigidBody::SetContinuousCollision(bool continuous) {
  def_.continuousCollision = continuous;
  ConfigChanged();
}

Vector3 RigidBody::Velocity() const {
  return state_ ? FromBt(state_->body->getLinearVelocity()) : initialVelocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  if (!state_) {
    initialVelocity_ = velocity;
    return;
  }
  state_->body->setLinearVelocity(ToBt(velocity));
  // Bullet does not wake a body when its velocity is set, and a sleeping one would stay where it
  // is.
  state_->body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  return state_ ? FromBt(state_->body->getAngularVelocity()) : initialAngularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (!state_) {
    initialAngularVelocity_ = angularVelocity;
    return;
  }
  state_->body->setAngularVelocity(ToBt(angularVelocity));
  state_->body->activate(true);
}

// Impulses are applied as velocity changes worked out from our own mass, so that they are
// right even before the world has given the new body its mass.
void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  if (!state_ || def_.isKinematic) return;
  btRigidBody& body = *state_->body;
  body.activate(true);
  // Floored again because Reflect hands def_.mass to the visitor directly, past the floor in
  // SetMass.
  float mass = std::max(def_.mass, kMinimumMass);
  switch (mode) {
    case ForceMode::Force:
      // Bullet sums forces until the step: with mass 2, a force of 10 adds 10 × 0.02 / 2 = 0.1 to
      // the velocity.
      body.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      body.applyCentralForce(ToBt(force * mass));
      break;
    case ForceMode::Impulse:
      // With mass 2, an impulse of 10 adds 5 to the velocity here and now.
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(force / mass));
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
      break;
  }
}

// A push that turns the body needs its centre of mass and inertia, which a body made since
// the last step does not have yet: the world builds it first.
void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (!state_ || def_.isKinematic) return;
  state_->world->Prepare();
  btRigidBody& body = *state_->body;
  body.activate(true);
  // Bullet takes the point relative to the centre of mass, not in world space. An arm of (1, 0, 0)
  // with a force of (0, 10, 0) gives a torque of (0, 0, 10); a zero arm gives none.
  btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
  float mass = std::max(def_.mass, kMinimumMass);
  switch (mode) {
    case ForceMode::Force:
      body.applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division, so the linear part is the same for any
      // mass.
      body.applyForce(ToBt(force * mass), arm);
      break;
    case ForceMode::Impulse:
      body.applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      body.applyImpulse(ToBt(force * mass), arm);
      break;
  }
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!state_ || def_.isKinematic) return;
  state_->world->Prepare();
  btRigidBody& body = *state_->body;
  body.activate(true);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      // Added at once instead of being summed for the step, so inertia plays no part: 5 radians
      // per second squared adds 5 × 0.02 = 0.1 radians per second.
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque * Time::kFixedDeltaTime));
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque));
      break;
  }
}

Vector3 RigidBody::WorldCenterOfMass() const {
  return state_ ? FromBt(state_->body->getCenterOfMassPosition()) : GetTransform().Position();
}

// A body without state_ counts as awake.
bool RigidBody::IsSleeping() const { return state_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::WakeUp() {
  if (state_) state_->body->activate(true);
}

void RigidBody::OnEnable() { PhysicsWorld::Require().AddBody(*this); }

void RigidBody::OnDisable() {
  // Goes through the world kept in state_ rather than Require, so disabling never creates a world
  // and does nothing once the state has been dropped.
  if (state_) state_->world->RemoveBody(*this);
}

}  // namespace engine
