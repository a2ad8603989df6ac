#pragma once
// Conversions between the engine's GLM types and Bullet's. Bullet's rotations follow the
// same right-hand rule as the engine's, so values carry over unchanged.
#include <LinearMath/btTransform.h>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

/// The object's world position and rotation, without its scale.
inline btTransform PoseOf(const Transform& transform) { return ToBt(transform.Position(), transform.Rotation()); }

}  // namespace engine::bullet
