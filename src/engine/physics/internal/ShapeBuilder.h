#pragma once
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::bullet {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  /// Volume of the scaled shape; it shares out a body's mass among its colliders.
  float volume = 0.0f;
};

/// The Bullet shape of `shape` under a world scale of `scale` (absolute values), centred on
/// its own origin (the collider's centre is placed by the caller).
BuiltShape BuildShape(const ColliderShape& shape, const Vector3& scale);

}  // namespace engine::bullet
