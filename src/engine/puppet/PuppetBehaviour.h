#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace engine {

class Puppet;

enum class BalanceState {
  /// Standing: the pins hold the pose.
  Balanced,
  /// Knocked over: limp, falling or lying, waiting to lie still.
  Unbalanced,
  /// Re-anchored where it lay, the pins ramping back up.
  GettingUp,
};
ENGINE_ENUM(BalanceState, Balanced, Unbalanced, GettingUp)

/// Keeps a puppet on its feet, or lets it fall and stand up again. Standing, it loses its
/// balance when its hardest hit of a step reaches `knockOutImpulse`, when the root muscle is
/// pulled further than `maxRootOffset` from its target, or when the root muscle is turned
/// more than `maxTilt` degrees from its target; it then reports `onLoseBalance` once, drops
/// the pins to `fallenPinWeight` and lets the ragdoll fall. Once the root muscle has moved
/// slower than `stillSpeed` for `getUpDelay` seconds, the puppet is re-anchored where it lies
/// and the pins ramp back to full over `getUpDuration`; when they are full and the root muscle
/// is within `standTolerance` of its target it reports `onRegainBalance` once. A get-up that
/// has not stood within `getUpTimeout` seconds of full pins starts over from lying, without
/// reports. A dead puppet (Puppet::Kill) may still lose its balance but never gets up.
class PuppetBehaviour final : public Behaviour {
  ENGINE_COMPONENT(PuppetBehaviour)

public:
  void Reflect(FieldVisitor& v) override;

  /// The puppet it balances; the one on the same object when not set.
  Ref<Puppet> puppet;
  float knockOutImpulse = 60.0f;
  float maxRootOffset = 0.35f;
  float maxTilt = 50.0f;
  float fallenPinWeight = 0.0f;
  float stillSpeed = 0.25f;
  float getUpDelay = 1.0f;
  float getUpDuration = 1.0f;
  float standTolerance = 0.06f;
  float getUpTimeout = 3.0f;
  /// Writes each report to the engine log as well.
  bool logReports = false;

  /// Raised once each time the puppet is knocked over, and once each time it stands again.
  Event<> onLoseBalance;
  Event<> onRegainBalance;

  BalanceState State() const { return state_; }
  /// Knocks the puppet over now, as a hard hit would (nothing when it is already down).
  void LoseBalance();

  void OnCreate() override;
  void OnFixedUpdate() override;

private:
  bool Knocked(Puppet& p, float hardestHit) const;
  void Fallen(Puppet& p, float dt);
  void Rising(Puppet& p, float dt);
  void Report(Event<>& event, const char* what);

  BalanceState state_ = BalanceState::Balanced;
  // Seconds the root has lain still (falling) or the pins have ramped (getting up).
  float timer_ = 0.0f;
};

}  // namespace engine
