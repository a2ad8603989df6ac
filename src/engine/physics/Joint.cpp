/*
 * Keeps what the joints share and ties a joint to the physics world while it is enabled. Setters
 * only store values and raise flags, which the world acts on later.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine {

Joint::Joint(const JointDef& def) : anchor_(def.anchor), enableCollision_(def.enableCollision) {
  connectedBody_.Reset(def.connectedBody);
}
Joint::~Joint() = default;

void Joint::SetConnectedBody(RigidBody* body) {
  if (connectedBody_.Get() == body) return;
  connectedBody_.Reset(body);
  FramesChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  FramesChanged();
}

void Joint::SetEnableCollision(bool enable) {
  if (enableCollision_ == enable) return;
  enableCollision_ = enable;
  // Bullet takes the choice of collision between linked bodies when a constraint is added, so a
  // change needs a rebuild. The frames have not moved, hence a flag apart from FramesChanged().
  rebuild_ = true;
}

void Joint::ReflectJoint(FieldVisitor& v) {
  v.Field("connectedBody", connectedBody_);
  v.Field("anchor", anchor_);
  v.Field("enableCollision", enableCollision_);
}

Quaternion Joint::AxesRotation(const Vector3& x, const Vector3& y) {
  Vector3 ax = SafeNormalize(x);
  if (ax == vec3::zero) ax = vec3::right;
  // Removes the part of y that lies along x: x = (1, 0, 0) and y = (1, 1, 0) leave (0, 1, 0). A
  // parallel y leaves zero, and the next line picks a substitute.
  Vector3 ay = SafeNormalize(y - ax * glm::dot(ax, y));
  if (ay == vec3::zero) ay = SafeNormalize(glm::cross(std::abs(ax.y) < 0.9f ? vec3::up : vec3::right, ax));
  // Taking the third axis as the cross product keeps the matrix right-handed; a mirrored one would
  // not be a rotation.
  return glm::normalize(glm::quat_cast(glm::mat3(ax, ay, glm::cross(ax, ay))));
}

void Joint::OnEnable() { PhysicsWorld::Require().AddJoint(*this); }

void Joint::OnDisable() {
  if (state_) state_->world->RemoveJoint(*this);
}

}  // namespace engine
