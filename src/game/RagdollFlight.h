#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBehaviour.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/scene/OriginScene.h"

/// A flung fighter flies as a ragdoll. From the launch to the landing watch's "landed" (the
/// fighter's limbs armed), the pose its muscles follow tumbles about the flight's side axis,
/// as fast as the launch was hard, and the pins hold it only loosely, so the limbs flail
/// behind the turning body. On landing the pose turns upright again and the pins stay loose
/// for a moment before they firm up, so the body hits the sand as a ragdoll and gathers itself.
/// The launch's push and the landing watch are the fight's own and left as they are; only the
/// pose and the pins' weight change, and each fighter's balance keeper is paused for the
/// flight so a tumble is not taken for a knock-down.
class RagdollFlight final : public engine::Behaviour {
  ENGINE_COMPONENT(RagdollFlight)

public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnFixedUpdate() override;
  void OnDisable() override;

  /// Degrees a second of tumble per unit of launch speed, and the fastest tumble.
  float spinPerSpeed = 60.0f;
  float fastestSpin = 600.0f;
  /// The pins' weight in the air and on first touching the ground.
  float airPinWeight = 0.35f;
  /// Seconds the body stays loose after landing, and then over which the pins firm up and the
  /// pose turns upright.
  float landLoose = 0.15f;
  float landRecover = 0.45f;
  /// The height above the fighter's feet the tumble turns about: its middle.
  float pivotHeight = 0.95f;

  // State, readable by scripts: "playerTumble" and "enemyTumble", each fighter's turn so far
  // in degrees (0 while it stands).

  /// Whether the fighter (0 player, 1 enemy) is flying or getting up from a landing.
  bool Tumbling(int fighter) const { return flights_[fighter].phase != Phase::Still; }
  /// The fighter's tumble so far, in degrees.
  float TumbleAngle(int fighter) const { return flights_[fighter].angle; }

private:
  enum class Phase { Still, Launched, Flying, Landing };
  struct Flight {
    engine::Ref<Scripts::KestGameKit::Tumblebout::RagdollPuppet> fighter;
    Phase phase = Phase::Still;
    float angle = 0.0f;
    float rate = 0.0f;
    float timer = 0.0f;
    float landAngle = 0.0f;
    float uprightAngle = 0.0f;
    float pinWeight = 1.0f;
    engine::Vector3 axis{0.0f, 0.0f, 1.0f};
    engine::Vector3 restPosition{0.0f};
    engine::Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  Scripts::KestGameKit::Scene::OriginScene* CurrentLevel() const;
  void Watch(Scripts::KestGameKit::Scene::OriginScene* level);
  void Step(Flight& flight, float dt);
  void Launch(Flight& flight);
  void StartSpin(Flight& flight);
  void Land(Flight& flight);
  void Pose(Flight& flight);
  /// Gives the fighter its own pose, pins and balance keeper back.
  void Settle(Flight& flight);

  engine::Ref<Scripts::KestGameKit::Scene::OriginScene> watched_;
  Flight flights_[2];
};
