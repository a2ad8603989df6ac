#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/scene/OriginScene.h"

/// What a fight feels like around its mechanics, on the battle camera: the camera frames both
/// fighters large and follows a flight, easing back; each blow freezes time for a moment
/// (longer for a harder one), shakes the camera and throws up its damage number from where
/// it landed; the knock-out shakes hardest. It watches the current level and changes nothing
/// of the fight but the time scale during a hit-stop, and only while the time is its own.
/// Its clock is the unscaled one, so a hit-stop or the knock-out's slow motion does not stall
/// the camera or the numbers.
class BattleFeel final : public engine::Behaviour {
  ENGINE_COMPONENT(BattleFeel)

public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  /// The canvas the damage numbers are drawn on.
  engine::Ref<engine::Canvas> numbersCanvas;
  /// The framing: how far the camera stands at least, the room kept beside the fighters, the
  /// height looked at above their feet, and how quickly it eases to a new framing (per second).
  float nearestDistance = 5.8f;
  float sideRoom = 1.0f;
  float lookHeight = 1.0f;
  float followRate = 5.0f;
  /// Hit-stop: the time scale held, and how long for a blow of no damage plus per damage.
  float hitStopScale = 0.05f;
  float hitStopBase = 0.035f;
  float hitStopPerDamage = 0.003f;
  float hitStopLongest = 0.14f;
  /// Camera shake: world units of swing for a blow per damage, the longest swing, the
  /// knock-out's swing and how long a shake lasts.
  float shakePerDamage = 0.008f;
  float shakeLargest = 0.22f;
  float knockOutShake = 0.35f;
  float shakeSeconds = 0.28f;
  /// The launch path shown while the player drags: dots this far apart in time, for at most
  /// this long a flight.
  float pathStep = 0.03f;
  float pathSeconds = 1.6f;
  /// Damage numbers: their size, how far (pixels) and how long they rise.
  int numberFontSize = 104;
  /// What the life bars call their fighters.
  std::string playerName = "YOU";
  std::string enemyName = "ENEMY";
  float numberRise = 220.0f;
  float numberSeconds = 0.9f;

  // State, readable by scripts.
  float hitStopLeft = 0.0f;
  float shakeLeft = 0.0f;
  float shakeAmount = 0.0f;
  int numbersShown = 0;

  /// What a blow does to the watching: called for every blow on a fighter of the level.
  void OnFighterStruck(float damage, engine::Vector3 point, bool knockedOut);

private:
  struct Number {
    engine::Ref<engine::SceneObject> object;
    engine::Vector2 from;
    float age = 0.0f;
  };

  Scripts::KestGameKit::Scene::OriginScene* CurrentLevel() const;
  void WatchLevel(Scripts::KestGameKit::Scene::OriginScene* level);
  void StopWatching();
  bool InBattle(const Scripts::KestGameKit::Scene::OriginScene& level) const;
  void Frame(const Scripts::KestGameKit::Scene::OriginScene& level, float dt);
  engine::Vector3 ShakeOffset();
  void StartHitStop(float damage);
  void UpdateHitStop(float dt);
  void LabelBars();
  void UpdateBarNumbers();
  void ShowLaunchPath(const Scripts::KestGameKit::Scene::OriginScene* level);
  std::vector<engine::Vector3> LaunchPath(const Scripts::KestGameKit::Scene::OriginScene& level,
                                          const engine::Vector3& force) const;
  void ShowNumber(float damage, const engine::Vector3& point);
  void UpdateNumbers(float dt);

  engine::Ref<Scripts::KestGameKit::Scene::OriginScene> watched_;
  engine::Ref<Scripts::KestGameKit::Tumblebout::RagdollPuppet> watchedFighters_[2];
  engine::EventToken tokens_[2];
  engine::Vector3 restPosition_{0.0f};
  engine::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 framedPosition_{0.0f};
  bool framing_ = false;
  bool heldTime_ = false;
  unsigned shakeSeed_ = 1;
  std::vector<Number> numbers_;
  engine::Ref<engine::LineRenderer> path_;
  // The health written on each fighter's bar, made on the bar when the level is first watched.
  engine::Ref<engine::TextLabel> barNumbers_[2];
};
