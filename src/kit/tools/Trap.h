#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace Scripts::KestGameKit::Tools {

class HealthObject;

/// How a trap hurts.
enum class TrapMode { Collision = 0, Trigger = 1 };
ENGINE_ENUM(TrapMode, Collision, Trigger)
/// Fixed damage, or an outright kill.
enum class TrapDamageMode { Value = 0, Seckill = 1 };
ENGINE_ENUM(TrapDamageMode, Value, Seckill)
/// Whether hits are counted toward the after-trigger calls.
enum class TrapAfterTrigger { None = 0, Value = 1 };
ENGINE_ENUM(TrapAfterTrigger, None, Value)

/// The kit's damage dealer: an object tagged "Player" that enters the trap's trigger volume
/// loses health through its health object, a fixed amount or all at once. Every contact,
/// collision or trigger entry, is announced through `OnCollisionOrTrigger` (the bullet pool
/// takes its bullets back on it). Hits can be counted so that editor-wired calls run from
/// the `triggerCount`-th hit on.
class Trap final : public engine::Behaviour {
  ENGINE_COMPONENT(Trap)

public:
  using Mode = TrapMode;
  using DamageMode = TrapDamageMode;
  using AfterTrigger = TrapAfterTrigger;
  using TrapEventHandler = std::function<void()>;

  /// Tag of the objects a trap hurts.
  static constexpr std::string_view targetTag = "Player";

  /// In `Collision` mode contacts are announced but nothing is hurt.
  Mode mode = Mode::Trigger;
  DamageMode damageMode = DamageMode::Value;
  /// Damage per hit in `Value` mode.
  int damage = 1;
  AfterTrigger aftType = AfterTrigger::None;
  /// The hit count from which `AfterTriggerTrap` runs after each counted hit.
  int triggerCount = 1;
  /// Calls wired in the editor, run after a counted hit once the count has reached `triggerCount`.
  std::vector<engine::ButtonBinding> AfterTriggerTrap;
  /// Raised on every collision begin and every trigger entry, whatever the other object is.
  engine::Event<> OnCollisionOrTrigger;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Forgets the hits dealt so far.
  void ResetTrapParameter();
  int HitCount() const { return acitveCount; }

private:
  void RaiseContact();
  void TrapMakeDamage(HealthObject& obj);
  void TrapAfterMakeDamager();
  void RunAfterTriggerCalls();

  // Hits dealt since the last reset.
  int acitveCount = 0;
};

}  // namespace Scripts::KestGameKit::Tools
