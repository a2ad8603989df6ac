#pragma once
#include <functional>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Flies a copy of an item's model from its slot onto the stand puppet. One copy per model
/// template is made under this object and reused; a new flight ends the running one.
class EquipmentAnimation final : public engine::Behaviour {
  ENGINE_COMPONENT(EquipmentAnimation)

public:
  using Callback = std::function<void()>;

  void Reflect(engine::FieldVisitor& v) override;

  engine::Transform& MTrans() { return GetTransform(); }

  /// Kills the running flight (its callback never runs), then jumps a copy of `model` from
  /// `from` to `to` over one second, turning and scaling it to `to`'s, and calls `callback`
  /// (may be empty) when it lands. `flag` has no effect.
  void PlayerEquipmentAnimation(const engine::SceneObject& model, engine::Transform& from, engine::Transform& to,
                                Callback callback, int flag);

  /// The running flight, for whatever stages it around the puppet: its copy (null when none
  /// is in the air), how far it has run (0 at the start, 1 on landing), where it started and
  /// where it lands with the turn and size it lands at, and how many flights have been started.
  engine::SceneObject* FlyingCopy() const;
  float FlightProgress() const;
  const engine::Vector3& FlightFrom() const { return flightFrom_; }
  const engine::Vector3& FlightTo() const { return flightTo_; }
  const engine::Quaternion& FlightToRotation() const { return flightToRotation_; }
  const engine::Vector3& FlightToScale() const { return flightToScale_; }
  int FlightsStarted() const { return flightsStarted_; }

private:
  engine::SceneObject& CopyOf(const engine::SceneObject& model);

  /// Keyed by the template's instance id.
  std::unordered_map<int, engine::Ref<engine::SceneObject>> _animObj;
  engine::Sequence curSeq;
  engine::Ref<engine::SceneObject> curObj;
  float equipmentDuration = 1.0f;
  engine::Vector3 flightFrom_{0.0f};
  engine::Vector3 flightTo_{0.0f};
  engine::Quaternion flightToRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 flightToScale_{1.0f};
  int flightsStarted_ = 0;
};

}  // namespace Scripts::KestGameKit::Tumblebout
