/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * hierarchy; nothing world-space is cached. The parent and child links belong to the scene object,
 * so hierarchy calls go through it and hand back the matching transforms. World setters convert
 * their input into the parent's space first and then store a local value. Each setter ends in a
 * version bump, which is how watchers notice a move.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

void Transform::Reflect(FieldVisitor& v) {
  v.Field("localPosition", localPosition_);
  v.Field("localRotation", localRotation_);
  v.Field("localScale", localScale_);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalised on the way in, because the world maths composes and inverts this value as a pure
  // rotation.
  localRotation_ = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}

Transform* Transform::Parent() const {
  SceneObject* p = GameObject().Parent();
  return p ? &p->GetTransform() : nullptr;
}

Transform* Transform::Child(size_t index) const {
  SceneObject* c = GameObject().Child(index);
  return c ? &c->GetTransform() : nullptr;
}

size_t Transform::ChildCount() const { return GameObject().ChildCount(); }
Transform& Transform::Root() const { return GameObject().Root().GetTransform(); }

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  GameObject().SetParent(parent ? &parent->GameObject() : nullptr, keepWorldPose);
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* o = GameObject().Find(path);
  return o ? &o->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const { return GameObject().SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { GameObject().SetSiblingIndex(1 << 30); }

// Adds up the counters of the whole parent chain, so a child need not be told when a parent moves:
// own count 2 and parent count 3 give 5, then 6 after the parent moves. Counters only grow, so the
// sum rises as long as the chain stays the same.
uint64_t Transform::Version() const {
  uint64_t sum = version_;
  for (Transform* p = Parent(); p; p = p->Parent()) sum += p->version_;
  return sum;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Read right to left: a point is scaled, then rotated, then moved. Another order would let the
  // scale or rotation act on the offset too.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  Transform* p = Parent();
  return p ? p->LocalToWorldMatrix() * local : local;
}

// The inverse exists only while no scale along the chain is zero.
glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
  Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  Transform* p = Parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  Transform* p = Parent();
  // The parent's turn goes on the left, as it applies after the local one. Normalising stops
  // rounding errors from building up through deep hierarchies.
  return p ? glm::normalize(p->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  Transform* p = Parent();
  // Solves parent * local = world for local: with the parent at 90° about y, a world turn of 120°
  // about y is stored as 30°.
  SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation) {
  Transform* p = Parent();
  if (p) {
    // Writes the fields directly rather than through the setters, so the version rises by one, not
    // two.
    localPosition_ = p->InverseTransformPoint(world);
    localRotation_ = glm::normalize(glm::inverse(p->Rotation()) * worldRotation);
  } else {
    localPosition_ = world;
    localRotation_ = glm::normalize(worldRotation);
  }
  Touch();
}

void Transform::WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  Transform* p = Parent();
  if (!p) {
    position = localPosition_;
    rotation = localRotation_;
    scale = localScale_;
    return;
  }
  // The recursion reaches the root first; each level then folds its own local pose into the
  // parent's result on the way back.
  p->WorldPose(position, rotation, scale);
  // Position must come first, while rotation and scale still hold the parent's values. An unturned
  // parent at x = 10 with scale 2 puts a local x of 1 at 10 + 2 * 1 = 12.
  position += rotation * (scale * localPosition_);
  rotation = glm::normalize(rotation * localRotation_);
  scale *= localScale_;
}

Vector3 Transform::LossyScale() const {
  Transform* p = Parent();
  return p ? p->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // The fourth component of 1 lets the translation apply; TransformVector passes 0 to leave it
  // out.
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is turned by the object's rotation but not scaled, so its length stays in world
  // units.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion turn = EulerToRotation(eulerDegrees);
  // Multiplying the turn on the left rotates about world axes, on the right about the object's
  // own.
  if (worldSpace)
    SetRotation(turn * Rotation());
  else
    SetLocalRotation(localRotation_ * turn);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion turn = AngleAxis(degrees, axis);
  // Turns the offset from the point: around the origin, 90° about +y takes (1, 0, 0) to (0, 0,
  // -1). The object's own rotation then gets the same turn, so it keeps the same side toward the
  // point.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 dir = target - Position();
  // A target at the object's own position gives no direction, so the rotation is left as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

}  // namespace engine
