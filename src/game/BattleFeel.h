#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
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
  /// What carries the plane the aim's rays land on. That plane is a collider of the physics
  /// world, and where it moves changes the order in which the world pairs up its bodies, so a
  /// fight's outcome follows its path: the rig keeps to the path the levels were tuned with
  /// (the eased framing of the fighters' roots, shaken), whatever the camera itself shows.
  engine::Ref<engine::SceneObject> aimRig;
  /// The framing: how far the camera stands at least, the room kept beside the fighters, the
  /// height looked at above their feet, and how quickly it eases to a new framing (per second).
  float nearestDistance = 5.8f;
  /// How near the camera shown may come when the fighters stand close: nearer than the aim
  /// rig's framing, so two fighters side by side fill a good part of the screen; the room kept
  /// round their bodies below still widens it as they move apart or fly.
  float nearestShownDistance = 4.4f;
  float sideRoom = 1.0f;
  float lookHeight = 1.0f;
  float followRate = 5.0f;
  /// Whole bodies stay on screen: the least room kept between a fighter and the screen's edges,
  /// as a share of the screen's width (sides) and height (top; the bottom keeps clear of the
  /// life bars), and the wider room the eased framing aims for, looking this far (seconds)
  /// ahead of a flight so the camera widens before a fighter gets near an edge.
  float edgeRoom = 0.03f;
  float topRoom = 0.04f;
  float bottomRoom = 0.1f;
  float easedExtraRoom = 0.06f;
  float leadSeconds = 0.3f;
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
  /// What the life bars call their fighters; a bar with a "Name" label of its own (the level's
  /// name for its enemy) is called by that name instead.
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
  /// Measures the box round what is drawn of each fighter, and how fast it flies.
  void MeasureBodies();
  /// The corners of both fighters' boxes (added to `out`, which is emptied first unless
  /// `lead` is given), or of the same moved `lead` seconds on.
  void BodyCorners(std::vector<engine::Vector3>& out, float lead) const;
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
  // What is drawn of each fighter's ragdoll (its hidden items too, which the fight may show).
  std::vector<engine::Ref<engine::Renderer>> bodyParts_[2];
  struct Body {
    engine::Bounds box{};
    engine::Vector3 velocity{0.0f};
    bool seen = false;
  };
  Body bodies_[2];
  std::vector<engine::Vector3> corners_;
  engine::EventToken tokens_[2];
  engine::Vector3 restPosition_{0.0f};
  engine::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 framedPosition_{0.0f};  // the rig's framing
  engine::Vector3 shownPosition_{0.0f};   // the camera's, which also keeps whole bodies in view
  bool framing_ = false;
  bool heldTime_ = false;
  unsigned shakeSeed_ = 1;
  std::vector<Number> numbers_;
  engine::Ref<engine::LineRenderer> path_;
  // The health written on each fighter's bar, made on the bar when the level is first watched.
  engine::Ref<engine::TextLabel> barNumbers_[2];
};
