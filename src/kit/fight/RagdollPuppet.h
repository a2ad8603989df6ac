#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "kit/fight/RagdollPunch.h"

namespace Scripts::KestGameKit::Tumblebout {

class AutoMeleeAttack;

/// A fighter: its health and attack values, its attacking limbs, the end-of-fight hold and
/// the death signal the level listens to. The level sets it up at battle start and arms its
/// limbs on every launch.
class RagdollPuppet final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollPuppet)

public:
  using RagdollPuppetEventHandler = std::function<void()>;

  /// Full health; the level sets the player's at battle start.
  float originLife = 0.0f;
  float curHP = 0.0f;
  /// Damage of weapon hits.
  float curAtk = 0.0f;
  /// Damage of fist and limb hits.
  float baseAtk = 15.0f;
  float invincibleTime = 0.5f;
  /// Found on this object at creation; null when the fighter has none.
  engine::Ref<AutoMeleeAttack> autoAttack;
  /// Every attacking limb of this ragdoll.
  std::vector<engine::Ref<RagdollPunch>> ALLlimbs;
  /// Tag of the opponent's body parts, handed to every limb at creation.
  std::string enemyTag;
  /// Called once, when the fighter dies. Assigned, so a new handler replaces the old one.
  RagdollPuppetEventHandler OnPuppetDead;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnUpdate() override;

  /// In the window after a hit, dead, or held untouchable at the end of a fight.
  bool IsInvincible() const { return invincibleTimer > 0.0f || isDead; }
  bool IsDead() const { return isDead; }

  /// Arms every limb for the flight and restarts the landing watch.
  void ActiveAllLimb();
  void DisactiveAllLimb();
  /// Attackers skip this fighter for the rest of the level.
  void SetKeepInvincible() { isDead = true; }
  /// Stops the fighter's automatic jumps, if they were started.
  void VictoryOrDead();
  /// Starts the fighter's automatic jumps, if it has a jumper.
  void TryOpenAutoRagdoolJump();

private:
  void RequestCheck() { isRequestCheck = true; }
  void SetInAir(bool inAir);

  float maxHP = 9999.0f;
  float invincibleTimer = 0.0f;
  bool isDead = false;
  bool isRequestCheck = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
