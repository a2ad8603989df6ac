#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Scripts::KestGameKit::Tools {

/// Plays a canned scale tween whenever its object is enabled: a door bump ("DoorAnim") or an
/// endless breathing punch ("ScaleAnim"). Only one breathing tween runs at a time; a door
/// bump is left to finish when the object is enabled again.
class TransfromAnimation final : public engine::Behaviour {
  ENGINE_COMPONENT(TransfromAnimation)

public:
  /// The scale the door bump reaches before it returns.
  static inline const engine::Vector3 doorScale{1.1f, 1.3f, 1.1f};
  static inline const std::string door = "DoorAnim";
  static inline const std::string scaled = "ScaleAnim";

  bool playOnEnable = false;
  /// "DoorAnim" or "ScaleAnim"; any other key plays nothing.
  std::string animKey;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  engine::Transform& Mransform();
  /// Nothing unless `playOnEnable`; otherwise kills the breathing tween and plays `animKey`.
  void PlayAnimationWithAnimKey();
  /// Scales to `doorScale` in 0.1 seconds and back in as long.
  void PlayDoorAnimation();
  /// Punches the scale by 0.5 on every axis over 2 seconds, back and forth without end.
  void PlayBreathScale();

  engine::Tween CurrentTween() const { return curTween; }

private:
  engine::Ref<engine::Transform> m_transform;
  engine::Tween curTween;
};

}  // namespace Scripts::KestGameKit::Tools
