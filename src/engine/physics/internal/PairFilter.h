#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::bullet {

/// Decides which collision objects may touch: never two static colliders, never parts of
/// the same body, and colliders on layers the collision matrix keeps apart only when
/// neither is part of a body (a body's parts are filtered one by one, see below).
class PairFilter final : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// Hooks Bullet offers for the parts of compound shapes (process-wide function pointers):
/// while installed, the collision matrix filters each pair of parts by the layers stored in
/// the shapes' user index.
void InstallPartFilter();
void RemovePartFilter();

}  // namespace engine::bullet
