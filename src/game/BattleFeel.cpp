#include "game/BattleFeel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "kit/ui/GamePanel.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/SceneStage.h"

using engine::Vector2;
using engine::Vector3;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

// Numbers a third of the way through their rise have popped in; the last 40% fade out.
constexpr float kPopSeconds = 0.12f;
constexpr float kFadeFrom = 0.6f;
// Room above the higher fighter's feet and below the lower's, in world units.
constexpr float kHeadRoom = 2.2f;
constexpr float kFootRoom = 0.6f;
// A number's box on the canvas, wide enough for "-999".
constexpr Vector2 kNumberBox{420.0f, 170.0f};
// A standing ragdoll's root above its feet.
constexpr float kPelvisHeight = 0.9f;

// Where the fighter is seen: its ragdoll's root. Its main body is a stand-in that a dead
// fighter lets fall through the floor.
Vector3 BodyPosition(const RagdollPuppet& fighter) {
  const engine::Puppet* puppet = fighter.puppet.Get();
  const engine::RigidBody* root = puppet && !puppet->muscles.empty() ? puppet->muscles.front().body.Get() : nullptr;
  if (root) return root->GetTransform().Position() - Vector3(0.0f, kPelvisHeight, 0.0f);
  const engine::RigidBody* body = fighter.MainRigid();
  return body ? body->GetTransform().Position() : fighter.GetTransform().Position();
}

// Where a camera of a fixed turn may stand so that every point given lies inside the view,
// each edge's room kept. Points and places are reckoned along the camera's own axes: across
// (a), up (b) and forward (c); a point is in view when its slope from the camera, across and
// up, lies between the edge slopes.
class ViewFit {
public:
  ViewFit(const engine::Quaternion& turn, float tanH, float tanV, float side, float top, float bottom)
      : right_(turn * engine::vec3::right), up_(turn * engine::vec3::up), forward_(turn * engine::vec3::forward),
        left_(-tanH * (1.0f - 2.0f * side)), rightSlope_(tanH * (1.0f - 2.0f * side)),
        low_(-tanV * (1.0f - 2.0f * bottom)), high_(tanV * (1.0f - 2.0f * top)) {}

  void Add(const Vector3& p) {
    const float a = glm::dot(p, right_), b = glm::dot(p, up_), c = glm::dot(p, forward_);
    Keep(across_, a, c, left_, rightSlope_);
    Keep(upward_, b, c, low_, high_);
    nearest_ = std::min(nearest_, c);
    any_ = true;
  }

  // The place nearest `wanted` from which all is seen: no further forward than the points
  // allow, then moved across and up only as far as it must.
  Vector3 Place(const Vector3& wanted) const {
    if (!any_) return wanted;
    float x = glm::dot(wanted, right_), y = glm::dot(wanted, up_), z = glm::dot(wanted, forward_);
    z = std::min({z, across_.Farthest(left_, rightSlope_), upward_.Farthest(low_, high_), nearest_ - kNearest});
    x = across_.Clamp(x, z, left_, rightSlope_);
    y = upward_.Clamp(y, z, low_, high_);
    return right_ * x + up_ * y + forward_ * z;
  }

private:
  // For one axis, a point at (s, c) is seen from (S, Z) when lo <= (s - S) / (c - Z) <= hi,
  // that is s - hi (c - Z) <= S <= s - lo (c - Z). These keep the bounds over all points.
  struct Axis {
    float maxUnderHi = -std::numeric_limits<float>::infinity();  // max of s - hi c
    float minUnderLo = std::numeric_limits<float>::infinity();   // min of s - lo c

    // The forward-most Z at which some S sees every point.
    float Farthest(float lo, float hi) const { return (minUnderLo - maxUnderHi) / (hi - lo); }
    float Clamp(float wanted, float z, float lo, float hi) const {
      const float least = maxUnderHi + hi * z, most = minUnderLo + lo * z;
      return least <= most ? std::clamp(wanted, least, most) : (least + most) * 0.5f;
    }
  };
  static void Keep(Axis& axis, float s, float c, float lo, float hi) {
    axis.maxUnderHi = std::max(axis.maxUnderHi, s - hi * c);
    axis.minUnderLo = std::min(axis.minUnderLo, s - lo * c);
  }
  static constexpr float kNearest = 1.0f;

  Vector3 right_, up_, forward_;
  float left_, rightSlope_, low_, high_;
  Axis across_, upward_;
  float nearest_ = std::numeric_limits<float>::infinity();
  bool any_ = false;
};

}  // namespace

void BattleFeel::Reflect(engine::FieldVisitor& v) {
  v.Field("numbersCanvas", numbersCanvas);
  v.Field("aimRig", aimRig);
  v.Field("nearestDistance", nearestDistance);
  v.Field("nearestShownDistance", nearestShownDistance);
  v.Field("sideRoom", sideRoom);
  v.Field("lookHeight", lookHeight);
  v.Field("followRate", followRate);
  v.Field("edgeRoom", edgeRoom);
  v.Field("topRoom", topRoom);
  v.Field("bottomRoom", bottomRoom);
  v.Field("easedExtraRoom", easedExtraRoom);
  v.Field("leadSeconds", leadSeconds);
  v.Field("hitStopScale", hitStopScale);
  v.Field("hitStopBase", hitStopBase);
  v.Field("hitStopPerDamage", hitStopPerDamage);
  v.Field("hitStopLongest", hitStopLongest);
  v.Field("shakePerDamage", shakePerDamage);
  v.Field("shakeLargest", shakeLargest);
  v.Field("knockOutShake", knockOutShake);
  v.Field("shakeSeconds", shakeSeconds);
  v.Field("numberFontSize", numberFontSize);
  v.Field("playerName", playerName);
  v.Field("enemyName", enemyName);
  v.Field("numberRise", numberRise);
  v.Field("numberSeconds", numberSeconds);
  v.Field("hitStopLeft", hitStopLeft);
  v.Field("shakeLeft", shakeLeft);
  v.Field("shakeAmount", shakeAmount);
  v.Field("numbersShown", numbersShown);
}

void BattleFeel::OnCreate() {
  restPosition_ = GetTransform().Position();
  restRotation_ = GetTransform().Rotation();
  framedPosition_ = restPosition_;
  shownPosition_ = restPosition_;
  // The boot scene's canvas, when the scene does not name one.
  if (!numbersCanvas)
    if (engine::SceneObject* ui = engine::Runtime::Require().Find("UIRoot"))
      numbersCanvas.Reset(ui->GetComponent<engine::Canvas>());
}

void BattleFeel::OnDisable() {
  StopWatching();
  if (heldTime_ && engine::Time::TimeScale() == hitStopScale) engine::Time::SetTimeScale(1.0f);
  heldTime_ = false;
}

OriginScene* BattleFeel::CurrentLevel() const {
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  return scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
}

bool BattleFeel::InBattle(const OriginScene& level) const {
  return level.Stage() == Scripts::KestGameKit::Scene::SceneStage::BattleStage && level.playerRagdoll &&
         level.enemyRagdoll;
}

void BattleFeel::OnUpdate() {
  OriginScene* level = CurrentLevel();
  if (level != watched_.Get()) WatchLevel(level);
  UpdateHitStop(engine::Time::UnscaledDeltaTime());
}

void BattleFeel::OnLateUpdate() {
  const float dt = engine::Time::UnscaledDeltaTime();
  OriginScene* level = watched_.Get();
  if (level && InBattle(*level)) {
    Frame(*level, dt);
  } else if (framing_) {
    // Between fights the camera waits where the next level expects it.
    framing_ = false;
    framedPosition_ = restPosition_;
    shownPosition_ = restPosition_;
    GetTransform().SetPositionAndRotation(restPosition_, restRotation_);
    if (aimRig) aimRig->GetTransform().SetPositionAndRotation(restPosition_, restRotation_);
  }
  ShowLaunchPath(level && InBattle(*level) ? level : nullptr);
  UpdateBarNumbers();
  UpdateNumbers(dt);
}

// ---- watching a level ----

void BattleFeel::WatchLevel(OriginScene* level) {
  StopWatching();
  watched_.Reset(level);
  if (!level) return;
  RagdollPuppet* fighters[2] = {level->playerRagdoll.Get(), level->enemyRagdoll.Get()};
  for (int i = 0; i < 2; ++i) {
    if (!fighters[i]) continue;
    watchedFighters_[i].Reset(fighters[i]);
    if (engine::Puppet* ragdoll = fighters[i]->puppet.Get())
      for (engine::Renderer* part : ragdoll->GameObject().GetComponentsInChildren<engine::Renderer>(true))
        bodyParts_[i].emplace_back(part);
    engine::Ref<BattleFeel> self(this);
    engine::Ref<RagdollPuppet> fighter(fighters[i]);
    tokens_[i] = fighters[i]->OnStruck.Subscribe([self, fighter](float damage, Vector3 point) {
      if (self) self->OnFighterStruck(damage, point, fighter && fighter->IsDead());
    });
  }
  LabelBars();
}

void BattleFeel::StopWatching() {
  for (int i = 0; i < 2; ++i) {
    if (watchedFighters_[i]) watchedFighters_[i]->OnStruck.Unsubscribe(tokens_[i]);
    watchedFighters_[i].Reset(nullptr);
    bodyParts_[i].clear();
    tokens_[i] = {};
    barNumbers_[i].Reset(nullptr);
  }
  watched_.Reset(nullptr);
}

void BattleFeel::OnFighterStruck(float damage, Vector3 point, bool knockedOut) {
  damage = std::max(damage, 0.0f);
  // The kill brings its own slow motion; a hit-stop on top would only stutter it.
  if (!knockedOut) StartHitStop(damage);
  const float swing = knockedOut ? knockOutShake : std::min(shakePerDamage * damage, shakeLargest);
  if (swing >= shakeAmount * (shakeLeft / std::max(shakeSeconds, 1e-3f))) {
    shakeAmount = swing;
    shakeLeft = shakeSeconds * (knockedOut ? 1.6f : 1.0f);
  }
  ShowNumber(damage, point);
}

// ---- camera ----

// Both fighters and the room above their heads fit the view, never nearer than the nearest
// distance; the camera keeps its turn and eases toward that place, so a flight is followed
// and the return after it is gentle. Whatever a fighter does, its whole body stays on screen:
// the eased place already keeps wide room around both bodies where they are about to be, and
// the place shown is then held to where both bodies are seen with the least room, shake and
// all, so a flight that outruns the easing widens the view at once rather than leave the edge.
void BattleFeel::Frame(const OriginScene& level, float dt) {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  if (!framing_) {
    framing_ = true;
    framedPosition_ = aimRig ? aimRig->GetTransform().Position() : GetTransform().Position();
    shownPosition_ = GetTransform().Position();
  }
  const Vector3 a = BodyPosition(*level.playerRagdoll);
  const Vector3 b = BodyPosition(*level.enemyRagdoll);
  const float low = std::min(a.y, b.y) - kFootRoom;
  const float high = std::max(a.y, b.y) + kHeadRoom;
  const Vector3 focus((a.x + b.x) * 0.5f, (low + high) * 0.5f + lookHeight - 1.0f, (a.z + b.z) * 0.5f);
  const float tanV = std::tan(camera->FieldOfView() * 0.5f * engine::kDegToRad);
  const float tanH = tanV * camera->Aspect();
  const float halfWide = std::abs(a.x - b.x) * 0.5f + sideRoom;
  const float halfHigh = (high - low) * 0.5f;
  const float fits = std::max(halfWide / tanH, halfHigh / tanV);
  const Vector3 back = restRotation_ * engine::vec3::forward;
  const Vector3 wanted = focus - back * std::max(nearestDistance, fits);
  const float ease = 1.0f - std::exp(-followRate * dt);
  framedPosition_ += (wanted - framedPosition_) * ease;
  shakeLeft = std::max(0.0f, shakeLeft - dt);
  const Vector3 shake = ShakeOffset();
  if (aimRig) aimRig->GetTransform().SetPositionAndRotation(framedPosition_ + shake, restRotation_);

  ViewFit roomy(restRotation_, tanH, tanV, edgeRoom + easedExtraRoom, topRoom + easedExtraRoom,
                bottomRoom + easedExtraRoom);
  MeasureBodies();
  BodyCorners(corners_, 0.0f);
  BodyCorners(corners_, leadSeconds);
  for (const Vector3& p : corners_) roomy.Add(p);
  const Vector3 target = roomy.Place(focus - back * std::max(nearestShownDistance, fits));

  ViewFit least(restRotation_, tanH, tanV, edgeRoom, topRoom, bottomRoom);
  BodyCorners(corners_, 0.0f);
  for (const Vector3& p : corners_) least.Add(p);
  shownPosition_ = least.Place(shownPosition_ + (target - shownPosition_) * ease);
  GetTransform().SetPositionAndRotation(least.Place(shownPosition_ + shake), restRotation_);
}

void BattleFeel::MeasureBodies() {
  for (int i = 0; i < 2; ++i) {
    Body& body = bodies_[i];
    body.seen = false;
    const RagdollPuppet* fighter = watchedFighters_[i].Get();
    const engine::Puppet* ragdoll = fighter ? fighter->puppet.Get() : nullptr;
    if (!ragdoll) continue;
    for (const engine::Ref<engine::Renderer>& part : bodyParts_[i]) {
      if (!part || !part->IsActiveAndEnabled()) continue;
      const engine::Bounds b = part->GetBounds();
      if (body.seen) body.box.Encapsulate(b);
      else body.box = b;
      body.seen = true;
    }
    const engine::RigidBody* root = ragdoll->muscles.empty() ? nullptr : ragdoll->muscles.front().body.Get();
    body.velocity = root ? root->Velocity() : Vector3(0.0f);
  }
}

void BattleFeel::BodyCorners(std::vector<Vector3>& out, float lead) const {
  if (lead <= 0.0f) out.clear();
  for (const Body& body : bodies_) {
    if (!body.seen) continue;
    const Vector3 moved = lead > 0.0f ? body.velocity * lead : Vector3(0.0f);
    const Vector3 lo = body.box.Min() + moved, hi = body.box.Max() + moved;
    for (int k = 0; k < 8; ++k) out.emplace_back(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
  }
}

Vector3 BattleFeel::ShakeOffset() {
  if (shakeLeft <= 0.0f || shakeSeconds <= 0.0f) return Vector3(0.0f);
  const float k = std::min(1.0f, shakeLeft / shakeSeconds);
  const float swing = shakeAmount * k * k;
  // Its own little generator: a shake must not move the game's random sequence.
  auto next = [this] {
    shakeSeed_ = shakeSeed_ * 1664525u + 1013904223u;
    return static_cast<float>(shakeSeed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  };
  const float x = next();
  const float y = next();
  return (restRotation_ * engine::vec3::right) * (x * swing) + (restRotation_ * engine::vec3::up) * (y * swing);
}

// ---- hit-stop ----

void BattleFeel::StartHitStop(float damage) {
  // Time already slowed by someone else (the knock-out's slow motion) is left to them.
  if (!heldTime_ && engine::Time::TimeScale() != 1.0f) return;
  hitStopLeft = std::max(hitStopLeft, std::min(hitStopBase + hitStopPerDamage * damage, hitStopLongest));
  engine::Time::SetTimeScale(hitStopScale);
  heldTime_ = true;
}

void BattleFeel::UpdateHitStop(float dt) {
  if (!heldTime_) return;
  if (engine::Time::TimeScale() != hitStopScale) {
    heldTime_ = false;
    hitStopLeft = 0.0f;
    return;
  }
  hitStopLeft -= dt;
  if (hitStopLeft > 0.0f) return;
  hitStopLeft = 0.0f;
  heldTime_ = false;
  engine::Time::SetTimeScale(1.0f);
}

// ---- life bars ----

namespace {

// A label across the bar's coloured strip, kept clear of its ends.
engine::TextLabel& BarLabel(engine::SceneObject& bar, const char* name, engine::Alignment alignment) {
  engine::SceneObject& object = engine::Runtime::Require().CreateObject(name, &bar);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.05f}, {1.0f, 0.35f});
  rect.SetSizeDelta({-48.0f, 0.0f});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(40);
  label.SetAlignment(alignment);
  label.SetColor(engine::Color::White());
  label.SetRaycastTarget(false);
  return label;
}

// The name the level gives the fighter of this bar, from the bar's "Name" label, which is
// hidden: the bar carries the name now, and a second line under it would only repeat it.
std::string TakeHudName(engine::SceneObject& bar) {
  engine::SceneObject* nameObject = bar.Find("Name");
  auto* label = nameObject ? nameObject->GetComponent<engine::TextLabel>() : nullptr;
  if (!label || label->Text().empty()) return {};
  nameObject->SetActive(false);
  return label->Text();
}

}  // namespace

// Each bar says whose it is on its left and the health left on its right.
void BattleFeel::LabelBars() {
  for (int i = 0; i < 2; ++i) {
    RagdollPuppet* fighter = watchedFighters_[i].Get();
    if (!fighter || !fighter->lifeBar) continue;
    engine::SceneObject& bar = fighter->lifeBar->GameObject();
    if (bar.Find("FighterName")) continue;
    std::string name = TakeHudName(bar);
    if (name.empty()) name = i == 0 ? playerName : enemyName;
    BarLabel(bar, "FighterName", engine::Alignment::MiddleLeft).SetText(name);
    barNumbers_[i].Reset(&BarLabel(bar, "FighterHealth", engine::Alignment::MiddleRight));
  }
}

void BattleFeel::UpdateBarNumbers() {
  for (int i = 0; i < 2; ++i) {
    RagdollPuppet* fighter = watchedFighters_[i].Get();
    if (!fighter || !barNumbers_[i]) continue;
    // Rounded up while any health is left, so a fighter still standing never reads 0.
    const int left = static_cast<int>(std::ceil(std::max(fighter->curHP, 0.0f)));
    barNumbers_[i]->SetText(std::to_string(left) + " / " +
                            std::to_string(static_cast<int>(std::lround(fighter->originLife))));
  }
}

// ---- the launch path ----

// While the player drags, the flight the release would give, dotted in the aim line's colour:
// the release's own force, over the one physics step it acts in, then gravity alone.
void BattleFeel::ShowLaunchPath(const OriginScene* level) {
  auto* panel = Scripts::KestGameKit::UI::Panel::GamePanel::Instance();
  const bool aiming = level && panel && panel->isDrag && level->forceTarget && level->aimLine &&
                      level->playerRagdoll && !level->playerRagdoll->IsDead();
  if (!aiming) {
    if (path_) path_->GameObject().SetActive(false);
    return;
  }
  if (!path_) {
    engine::SceneObject& object = engine::Runtime::Require().CreateObject("LaunchPath");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(true);
    line.SetDotted(true);
    path_.Reset(&line);
  }
  const Vector3 drag(engine::Input::PointerPosition().x - panel->pressPos.x,
                     engine::Input::PointerPosition().y - panel->pressPos.y, 0.0f);
  std::vector<Vector3> points = LaunchPath(*level, level->LaunchForce(drag, glm::length(drag)));
  engine::LineRenderer& line = *path_;
  line.GameObject().SetActive(points.size() >= 2);
  const engine::Color colour = level->aimLine->StartColor();
  line.SetStartColor(colour);
  line.SetEndColor({colour.r, colour.g, colour.b, 0.35f});
  line.SetStartWidth(0.14f);
  line.SetEndWidth(0.08f);
  line.SetPositions(std::move(points));
}

std::vector<Vector3> BattleFeel::LaunchPath(const OriginScene& level, const Vector3& force) const {
  const engine::RigidBody& body = *level.forceTarget;
  std::vector<Vector3> points;
  if (glm::dot(force, force) <= 0.0f || body.Mass() <= 0.0f) return points;
  Vector3 at = body.GetTransform().Position();
  Vector3 velocity = body.Velocity() + force * (engine::Time::FixedDeltaTime() / body.Mass());
  const Vector3 gravity = body.UseGravity() ? engine::Physics::Gravity() : Vector3(0.0f);
  const float ground = at.y;
  // An even count: the dots are the even segments, so the last one is drawn whole.
  const int steps = static_cast<int>(pathSeconds / std::max(pathStep, 1e-3f)) & ~1;
  points.push_back(at);
  for (int i = 0; i < steps; ++i) {
    velocity += gravity * pathStep;
    at += velocity * pathStep;
    points.push_back(at);
    if (at.y < ground && velocity.y < 0.0f && i % 2 == 1) break;
  }
  return points;
}

// ---- damage numbers ----

void BattleFeel::ShowNumber(float damage, const Vector3& point) {
  auto* camera = GetComponent<engine::Camera>();
  if (!numbersCanvas || !camera) return;
  const Vector3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0.0f) return;
  engine::SceneObject& object = engine::Runtime::Require().CreateObject("DamageNumber", &numbersCanvas->GameObject());
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetSizeDelta(kNumberBox);
  // Blows in quick succession land on one spot: each number steps aside so all can be read.
  const Vector2 from(screen.x + static_cast<float>((numbersShown + 1) % 3 - 1) * kNumberBox.x * 0.2f, screen.y);
  rect.SetAnchoredPosition(from);
  auto& label = object.AddComponent<engine::TextLabel>();
  std::string text(1, '-');  // appended, not concatenated: g++ 12 misreads the latter as an overlapping copy
  text += std::to_string(static_cast<int>(std::lround(damage)));
  label.SetText(std::move(text));
  // Light text is drawn with the canvas's dark outline and shadow: it reads on sand and sky.
  // Heavier blows are bigger and warmer.
  const bool heavy = damage >= 20.0f;
  label.SetFontSize(heavy ? numberFontSize * 5 / 4 : numberFontSize);
  label.SetColor(heavy ? engine::Color{1.0f, 0.86f, 0.3f, 1.0f} : engine::Color::White());
  label.SetAlignment(engine::Alignment::MiddleCenter);
  label.SetRaycastTarget(false);
  numbers_.push_back({engine::Ref<engine::SceneObject>(&object), from, 0.0f});
  ++numbersShown;
}

void BattleFeel::UpdateNumbers(float dt) {
  for (Number& n : numbers_) {
    if (!n.object) continue;
    n.age += dt;
    const float t = std::min(1.0f, n.age / std::max(numberSeconds, 1e-3f));
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    if (auto* rect = n.object->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(n.from + Vector2(0.0f, numberRise * rise));
    const float pop = n.age < kPopSeconds ? 1.5f - 0.5f * (n.age / kPopSeconds) : 1.0f;
    n.object->GetTransform().SetLocalScale(Vector3(pop));
    if (auto* label = n.object->GetComponent<engine::TextLabel>())
      label->SetAlpha(t < kFadeFrom ? 1.0f : std::max(0.0f, 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom)));
    if (t >= 1.0f) engine::Destroy(*n.object);
  }
  // Destroyed at the end of this frame; their handles answer null from then on.
  std::erase_if(numbers_, [this](const Number& n) { return !n.object || n.age >= numberSeconds; });
}
