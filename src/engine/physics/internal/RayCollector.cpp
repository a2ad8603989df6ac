/*
 * Collects ray hits as collider, fraction and world-space normal, skipping colliders whose layer
 * is outside the mask.
 */
#include "engine/physics/internal/RayCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/internal/PhysicsState.h"

namespace engine::bullet {

RayCollector::RayCollector(LayerMask mask, bool nearestOnly) : mask_(mask), nearestOnly_(nearestOnly) {
  m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // A compound's parts report their child index as the "triangle" of the local shape info.
  int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  ColliderState* collider = ColliderAt(*result.m_collisionObject, part);
  // Returning the fraction unchanged keeps the ray's reach, so a skipped collider does not hide
  // what lies behind it.
  if (!collider || !mask_.Contains(collider->layer)) return m_closestHitFraction;
  btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  hits.push_back(Hit{collider, result.m_hitFraction, normal});
  m_collisionObject = result.m_collisionObject;
  // After a hit at 0.4 the ray ends there and farther hits are dropped; otherwise it keeps its
  // length and gathers them all.
  if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
  return m_closestHitFraction;
}

}  // namespace engine::bullet
