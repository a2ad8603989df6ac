#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

/// Position, rotation and scale of a scene object relative to its parent. Every object has
/// exactly one, made with it.
class Transform final : public Component {
  ENGINE_COMPONENT(Transform)

public:
  void Reflect(FieldVisitor& v) override;

  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return RotationToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToRotation(degrees)); }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  /// Both at once, as SetPosition then SetRotation would put them, looking up the parent once
  /// and counting as one move.
  void SetPositionAndRotation(const Vector3& world, const Quaternion& worldRotation);
  Vector3 EulerAngles() const { return RotationToEuler(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToRotation(degrees)); }
  /// World scale, ignoring the skew a rotated parent with uneven scale would add.
  Vector3 LossyScale() const;
  /// Position, Rotation and LossyScale together, in one walk up the hierarchy (each of them
  /// alone walks it again).
  void WorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

  Vector3 Forward() const { return Rotation() * vec3::forward; }
  Vector3 Up() const { return Rotation() * vec3::up; }
  Vector3 Right() const { return Rotation() * vec3::right; }

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(Rotation()) * world; }
  /// Direction with scale applied (not normalised).
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, bool worldSpace = false);
  /// Turns by Euler angles, about the object's own axes unless `worldSpace`.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  /// Turns the object about the world `axis` through the world `point` by `degrees`.
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  /// Points +z at the world point `target`, with +y toward `up`.
  void LookAt(const Vector3& target, const Vector3& up = vec3::up);

  Transform* Parent() const;
  Transform* Child(size_t index) const;
  size_t ChildCount() const;
  Transform& Root() const;
  void SetParent(Transform* parent, bool keepWorldPose = true);
  /// Child by "A/B/C" path of names.
  Transform* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  /// Increases whenever this transform or one above it moves; renderers and physics watch it.
  uint64_t Version() const;

private:
  friend class SceneObject;
  void Touch() { ++version_; }

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.0f};
  uint64_t version_ = 0;
};

}  // namespace engine
