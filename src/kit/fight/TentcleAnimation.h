#pragma once
#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "kit/fight/RagdollPunch.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Receives the events of the tentacle weapon's own attack animation and arms the tentacle.
class TentcleAnimation final : public engine::Behaviour {
  ENGINE_COMPONENT(TentcleAnimation)

public:
  void Reflect(engine::FieldVisitor& v) override;

  /// The tentacle model's controller, found on first use; null when it has none.
  engine::AnimationController* MAnim();
  /// The first attacking part below the model, found on first use; null when it has none.
  RagdollPunch* Tentcle();

  void ActiveTentacle() { Arm(true); }
  void DisactiveTentacle() { Arm(false); }

private:
  void Arm(bool armed);

  engine::Ref<engine::AnimationController> animator;
  engine::Ref<RagdollPunch> tentcle;
};

}  // namespace Scripts::KestGameKit::Tumblebout
