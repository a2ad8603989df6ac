#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

namespace engine {

class Puppet;

/// Sits on a muscle's object and carries what happens to that body to its puppet: blows dealt
/// by code (`Hit`) and touches hard enough to count as one. The puppet adds one to every muscle
/// that lacks it when it is built, and links it.
class MuscleCollisionBroadcaster final : public Behaviour, public WithoutFrameHooks {
  ENGINE_COMPONENT(MuscleCollisionBroadcaster)

public:
  // No per-frame hooks: the runtime's frame walks pass it by.
  void OnFixedUpdate() final {}
  void OnUpdate() final {}
  void OnLateUpdate() final {}

  void Reflect(FieldVisitor& v) override;

  Ref<Puppet> puppet;
  /// The muscle's index in the puppet's list; -1 while unlinked.
  int muscleIndex = -1;

  /// Pushes this muscle with the impulse `force` (N·s, world) at the world `point` and lowers
  /// its pin weight by `unpin` (0..1) for a moment. Ignored while unlinked.
  void Hit(float unpin, const Vector3& force, const Vector3& point);

  /// The impulse of a touch, estimated from the closing speed along the contact normal and the
  /// two bodies' reduced mass (a static or kinematic other side counts as immovable).
  static float ImpactImpulse(const Collision& collision, float ownMass);

  void OnCollisionBegin(const Collision& collision) override;
};

}  // namespace engine
