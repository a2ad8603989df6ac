#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/RigidBody.h"
#include "kit/fight/AimDotLine.h"

namespace Scripts::KestGameKit::Tumblebout {

class RagdollPuppet;

/// The enemy's launches: an endless loop that shows an aim line, sweeps it from a random
/// start toward the launch it has chosen, pushes the ragdoll's body at the opponent's side,
/// arms the fighter's limbs, waits and starts over. At a time scale of 1 a cycle lasts
/// `jumpSpace` + 0.1 seconds.
class AutoRagdollJump final : public engine::Behaviour {
  ENGINE_COMPONENT(AutoRagdollJump)

public:
  /// The loop goes on to another cycle while set.
  bool isActive = false;
  /// The body pushed at each launch; the aim line starts at it.
  engine::Ref<engine::RigidBody> target;
  /// What the ragdoll jumps at: only which side of this object it is on matters.
  engine::Ref<engine::Transform> jumpTarget;
  engine::Ref<Lobline::AimDotLine> aimDot;
  /// The fighter whose limbs each launch arms.
  engine::Ref<RagdollPuppet> puppet;

  void Reflect(engine::FieldVisitor& v) override;

  /// Starts the loop anew: a loop already running is stopped first, with its sweep, so one
  /// runs at a time.
  void StartAutoJump();
  /// Ends the loop at once and hides the aim line.
  void StopAutoJump();
  /// Launches the body through its muscle's hit: along `direction` with 100 per unit of
  /// `length`, clamped to 20000..50000, unpinning the muscle.
  void ShotPlayer(engine::Vector3 direction, float length);

  engine::Transform& MTrans();
  /// Toward the opponent's side (world left when it stands at the same X), lifted by a
  /// random 0.5..1; not normalised.
  engine::Vector3 RandomJumpDirection();

private:
  engine::Routine RegularAttackRoutine();
  engine::Routine DragAimLineToShot(float duration, engine::Vector3 targetDirection, float force);
  void HideAimLine();

  engine::Ref<engine::Transform> mtrans;
  engine::RoutineHandle attack;
  engine::RoutineHandle jumpArrow;
  float jumpSpace = 5.0f;
  engine::Vector3 offset{0.0f, 0.5f, 0.0f};
  float minForce = 20000.0f;
  float maxForce = 50000.0f;
};

}  // namespace Scripts::KestGameKit::Tumblebout
