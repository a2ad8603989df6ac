/*
 * Two stages of collision filtering. The broadphase check reads each object's body id and layer
 * from the state behind its user pointer, rejects equal ids, and settles pairs of single shapes by
 * layer. Pairs with a compound pass through to the part filter, which tests layers shape by shape
 * once InstallPartFilter has set Bullet's hooks.
 */
#include "engine/physics/internal/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine::bullet {
namespace {

struct ObjectInfo {
  int bodyId = 0;
  bool compound = false;
  int layer = -1;
};

// The layer -1 of a compound is a placeholder that must not reach LayersCollide;
// needBroadphaseCollision checks `compound` first.
ObjectInfo InfoOf(const btCollisionObject& object) {
  switch (static_cast<ObjectKind>(object.getUserIndex())) {
    case ObjectKind::Body: {
      auto* state = static_cast<const BodyState*>(object.getUserPointer());
      // A body of one shape has no parts to filter one by one: its shape's layer is its own.
      if (object.getCollisionShape()->isCompound()) return {state->id, true, -1};
      return {state->id, false, object.getCollisionShape()->getUserIndex()};
    }
    case ObjectKind::LoneCollider: {
      auto* state = static_cast<const ColliderState*>(object.getUserPointer());
      return {state->bodyId, false, state->layer};
    }
  }
  return {};
}

bool PartsCollide(const btCollisionShape* a, const btCollisionShape* b) {
  return Physics::LayersCollide(a->getUserIndex(), b->getUserIndex());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  ObjectInfo a = InfoOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  ObjectInfo b = InfoOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (a.bodyId == b.bodyId) return false;  // both static, or both parts of one body
  if (!a.compound && !b.compound) return Physics::LayersCollide(a.layer, b.layer);
  // The parts of a compound may lie on different layers, so the pair is kept and PartsCollide
  // decides later.
  return true;
}

void InstallPartFilter() {
  // Bullet calls one hook for a compound against a single shape and the other for two compounds,
  // so both are set.
  gCompoundChildShapePairCallback = &PartsCollide;
  gCompoundCompoundChildShapePairCallback = &PartsCollide;
}

void RemovePartFilter() {
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
}

}  // namespace engine::bullet
