#pragma once
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

struct ColliderState;

namespace bullet {

/// Gathers a ray's hits on colliders whose object's layer is in the mask. Bullet's own
/// group/mask test asks both sides to accept each other; here only the ray's mask decides,
/// and it is applied per collider, so each part of a body is tested on its own layer.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
  struct Hit {
    ColliderState* collider;
    float fraction;
    btVector3 normal;
  };

  RayCollector(LayerMask mask, bool nearestOnly);
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  std::vector<Hit> hits;

private:
  LayerMask mask_;
  bool nearestOnly_;
};

}  // namespace bullet
}  // namespace engine
