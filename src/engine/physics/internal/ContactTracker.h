#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class RigidBody;

namespace bullet {

/// Turns the manifolds left by a step into begin, enter and exit records that hold only
/// references, and delivers them. A pair of colliders touches while some contact point of
/// theirs has a distance of at most 0; a pair is reported when it starts touching, and a
/// trigger pair also when it stops.
class ContactTracker {
public:
  /// Reads the pairs touching after a step and records what changed since the last one.
  void Collect(btDispatcher& dispatcher);
  /// Calls the hooks for the records of the last Collect. Records whose colliders were
  /// destroyed, disabled or deactivated by an earlier callback are skipped.
  void Deliver();
  /// Drops the touches of a collider that leaves the world, without callbacks, so that it
  /// starts afresh when it comes back.
  void Forget(int colliderId);

private:
  struct Touch {
    int a = 0;  // instance ids, a < b
    int b = 0;
    bool trigger = false;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
    Ref<RigidBody> bodyA;
    Ref<RigidBody> bodyB;
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
    std::vector<ContactPoint> contacts;  // seen from a
  };
  enum class Event { CollisionBegin, TriggerEnter, TriggerExit };
  struct Record {
    Event event;
    Ref<Collider> self;
    Ref<RigidBody> selfBody;
    Ref<Collider> other;
    std::optional<Collision> collision;
  };

  static bool Before(const Touch& x, const Touch& y);
  void AddContact(const btPersistentManifold& manifold, const btManifoldPoint& point);
  Touch& TouchFor(const btCollisionObject& object0, Collider& c0, const btCollisionObject& object1, Collider& c1);
  void KeepReportable();
  void RecordChanges();
  void RecordPair(Event event, const Touch& touch);
  static Collision SeenFrom(const Touch& touch, bool fromA);
  static void Dispatch(const Record& record);

  std::vector<Touch> previous_;
  std::vector<Touch> current_;
  std::unordered_map<uint64_t, size_t> index_;
  std::vector<Record> records_;
};

}  // namespace bullet
}  // namespace engine
