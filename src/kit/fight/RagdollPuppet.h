#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/puppet/Puppet.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "kit/fight/RagdollPunch.h"
#include "kit/ui/LifeBar.h"

namespace Scripts::KestGameKit::Tumblebout {

class AutoMeleeAttack;
class AutoRagdollJump;
class GroundChecker;

/// A fighter: its health and attack values, its attacking limbs, the invincibility window
/// after each hit, the floating damage number and its death (a limp ragdoll and one second
/// of half-speed time). It sits on the ragdoll's animated character; the level sets it up at
/// battle start and arms its limbs on every launch.
class RagdollPuppet final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollPuppet)

public:
  using RagdollPuppetEventHandler = std::function<void()>;

  /// Full health, the life bar's denominator; the level sets the player's at battle start.
  float originLife = 0.0f;
  /// Current health, kept within 0..maxHP.
  float curHP = 0.0f;
  /// Damage of weapon hits.
  float curAtk = 0.0f;
  /// Damage of fist and limb hits.
  float baseAtk = 15.0f;
  /// Seconds of scaled time in which attackers skip this fighter after each hit.
  float invincibleTime = 0.5f;
  /// A limb that may pick one of its weapon models at random at creation.
  engine::Ref<RagdollPunch> weaponArm;
  /// The ragdoll's active-ragdoll controller; killed at death.
  engine::Ref<engine::Puppet> puppet;
  /// Found on this object at creation; null when the fighter has none.
  engine::Ref<AutoMeleeAttack> autoAttack;
  engine::Ref<LifeBar> lifeBar;
  /// Template that attackers spawn where this fighter is hit.
  engine::Ref<engine::SceneObject> hurtEffect;
  /// The floating damage number.
  engine::Ref<engine::TextLabel> damageHUD;
  /// Every attacking limb of this ragdoll.
  std::vector<engine::Ref<RagdollPunch>> ALLlimbs;
  /// Tag of the opponent's body parts, handed to every limb at creation.
  std::string enemyTag;
  /// The ground probe that tells a landing; hidden at death.
  engine::Ref<GroundChecker> myCheck;
  /// Called once, when the fighter dies, before the ragdoll goes limp. Assigned, so a new
  /// handler replaces the old one.
  RagdollPuppetEventHandler OnPuppetDead;
  /// Raised by the part that struck this fighter, after the damage was dealt and the hurt
  /// effect made: the damage and the point of first contact. What watches the fight (the
  /// camera, hit-stop, damage numbers) listens here; listeners must not destroy the fighter.
  engine::Event<float, engine::Vector3> OnStruck;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnUpdate() override;
  /// A fighter taken away in the middle of its slow motion gives normal time back.
  void OnDisable() override;

  /// In the window after a hit, dead, or held untouchable at the end of a fight.
  bool IsInvincible() const { return invincibleTimer > 0.0f || isDead; }
  bool IsDead() const { return isDead; }
  /// The main body, which takes the knock-back pushes.
  engine::RigidBody* MainRigid() const { return parentRigid.Get(); }

  /// Lowers health by `value` (a negative value heals, up to maxHP), opens the invincibility
  /// window and shows the hit; at zero health the fighter dies. Ignored once health is 0.
  /// The window is not consulted here: attackers check it before they hit.
  void Damage(float value);
  /// Arms every limb for the flight and restarts the landing watch.
  void ActiveAllLimb();
  void DisactiveAllLimb();
  /// Attackers skip this fighter for the rest of the level.
  void SetKeepInvincible() { isDead = true; }
  /// Stops the fighter's automatic jumps, if they were started.
  void VictoryOrDead();
  /// Starts the fighter's automatic jumps, if it has a jumper.
  void TryOpenAutoRagdoolJump();
  /// Kills the fighter, invincible or not: a tool for trying the death out.
  void TestKill() { Damage(999.0f); }

private:
  void RequestCheck() { isRequestCheck = true; }
  void SetInAir(bool inAir);
  void ShowDamage(float value);
  void Die();
  engine::Routine DeadBulletTime(float keep);

  float maxHP = 9999.0f;
  float invincibleTimer = 0.0f;
  bool isDead = false;
  engine::Ref<engine::RigidBody> parentRigid;
  engine::Ref<engine::CapsuleCollider> parentCollider;
  engine::Ref<engine::AnimationController> animator;
  bool isRequestCheck = false;
  float fadeOutDuration = 0.5f;
  engine::Tween fadeoutTween;
  engine::Ref<AutoRagdollJump> _autoJump;
  // True while this fighter's slow motion holds the global time scale.
  bool inBulletTime = false;
};

}  // namespace Scripts::KestGameKit::Tumblebout
