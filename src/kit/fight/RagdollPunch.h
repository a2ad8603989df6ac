#pragma once
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"

namespace Scripts::KestGameKit::Tumblebout {

class RagdollPuppet;

/// A body part or weapon of a fighter that can hurt while it is armed. This holds the arming
/// and the held-weapon chain; the contact that deals the damage comes with the fighters'
/// bodies.
class RagdollPunch final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollPunch)

public:
  std::string enemyTag;
  bool isWeapon = false;
  bool isLimbs = false;
  float limbK = 0.75f;
  engine::Ref<RagdollPuppet> us;
  engine::Ref<RagdollPuppet> enemy;
  /// A weapon held by this part: armed and disarmed with it, and told its owner and opponent.
  engine::Ref<RagdollPunch> attachedWeapon;
  /// Controller of the tentacle weapon, when this arm wields it.
  engine::Ref<engine::AnimationController> tentacleAnimator;

  void Reflect(engine::FieldVisitor& v) override;

  bool IsCanAttack() const { return isCanAttack; }
  /// Arms or disarms this part and, down the chain, every weapon it holds.
  void SetIsCanAttack(bool armed);
  /// Makes `weapon` the held weapon and hands it this part's tag, owner and opponent.
  void SetAttachWeapon(RagdollPunch& weapon);
  /// Hands this part's tag, owner and opponent to the held weapon, if any.
  void SetAttachWeapon();

private:
  bool isCanAttack = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
