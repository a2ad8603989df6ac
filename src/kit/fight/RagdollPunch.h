#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"

namespace Scripts::KestGameKit::Tumblebout {

class RagdollPuppet;

/// A body part or weapon of a fighter that hurts while it is armed: a contact with a body
/// part carrying the opponent's tag pushes the opponent's main body away and up, deals the
/// attacker's damage and spawns the opponent's hurt effect at the point of contact.
class RagdollPunch final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollPunch)

public:
  std::string enemyTag;
  /// Hits deal the attacker's weapon attack.
  bool isWeapon = false;
  /// Hits of a part that is no weapon deal the attacker's base attack times `limbK`.
  bool isLimbs = false;
  float limbK = 0.75f;
  /// Weapon models of which one may be shown at random at creation.
  std::vector<engine::Ref<engine::SceneObject>> weapons;
  bool isRandom = false;
  engine::Ref<RagdollPuppet> us;
  engine::Ref<RagdollPuppet> enemy;
  /// A weapon held by this part: armed and disarmed with it, and told its owner and opponent.
  engine::Ref<RagdollPunch> attachedWeapon;
  /// Controller of the tentacle weapon, when this arm wields it.
  engine::Ref<engine::AnimationController> tentacleAnimator;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCollisionBegin(const engine::Collision& collision) override;

  bool IsCanAttack() const { return isCanAttack; }
  /// Arms or disarms this part and, down the chain, every weapon it holds.
  void SetIsCanAttack(bool armed);
  /// Hands the held weapon this part's tag, owner and opponent, then, when `isRandom` is set
  /// and there are weapon models, shows one of them at random and answers its index; -1
  /// otherwise.
  int InitWeapon();
  /// Makes `weapon` the held weapon and hands it this part's tag, owner and opponent.
  void SetAttachWeapon(RagdollPunch& weapon);
  /// Hands this part's tag, owner and opponent to the held weapon, if any.
  void SetAttachWeapon();

  /// The push of a hit on the opponent's main body, per unit of direction.
  static constexpr float kHitForce = 20000.0f;

private:
  float HitDamage() const;
  /// Where the blow landed: the first contact, or this part when the contact has no points.
  engine::Vector3 ContactPoint(const engine::Collision& collision) const;
  void SpawnHurtEffect(const engine::Collision& collision) const;

  bool isCanAttack = false;
  // Set while the value is being handed down the chain of held weapons.
  bool passingOn = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
