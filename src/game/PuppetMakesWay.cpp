#include "game/PuppetMakesWay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "kit/fight/EquipmentAnimation.h"
#include "kit/fight/EquipmentPuppet.h"
#include "kit/manager/SceneManager.h"
#include "kit/ui/GamePanel.h"

using engine::Vector2;
using engine::Vector3;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Tumblebout::EquipmentAnimation;
using Scripts::KestGameKit::UI::Panel::GamePanel;

namespace {

// The plan looks at the flight this many times over its whole length: every frame of it.
constexpr int kSamples = 60;
// Upright again by this share of the flight, a little before the copy lands.
constexpr float kUprightBy = 0.95f;
// The flight's arc: its jump's height over the straight line, as the equipment flies it.
constexpr float kJumpPower = 2.0f;
// What the plan weighs: a crossing against any amount of ducking, leaning and stepping aside;
// a duck of a tenth of the height as much as a lean of ten degrees or a step of a quarter of
// a unit; and a little for every change, so the puppet moves only when it must.
constexpr float kCrossingCost = 1000.0f;
constexpr float kLeanCost = 0.1f;  // per degree
constexpr float kDuckCost = 10.0f;  // per share of the height
constexpr float kStepCost = 4.0f;  // per world unit aside
constexpr float kChangeCost = 0.3f;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

struct ScreenBox {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;

  void Add(const Vector3& p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  bool Overlaps(const ScreenBox& o, float room) const {
    return left - room < o.right && o.left < right + room && bottom - room < o.top && o.bottom < top + room;
  }
  float DistanceTo(const Vector2& p) const {
    const float dx = std::max({left - p.x, 0.0f, p.x - right});
    const float dy = std::max({bottom - p.y, 0.0f, p.y - top});
    return std::sqrt(dx * dx + dy * dy);
  }
};

void Corners(const Vector3& centre, const Vector3& half, Vector3 (&out)[8]) {
  for (int k = 0; k < 8; ++k)
    out[k] = centre + Vector3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z);
}

// The half-size of the box round `half` turned by `turn`.
Vector3 TurnedExtents(const Vector3& half, const engine::Quaternion& turn) {
  const glm::mat3 m = glm::mat3_cast(turn);
  Vector3 out(0.0f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r] += std::abs(m[c][r]) * half[c];
  return out;
}

// The camera's view worked out once, to see many points: world to the camera's own space
// (+z forward), and from there to screen pixels, as the camera itself reckons them.
class View {
public:
  explicit View(const engine::Camera& camera)
      : toCamera_(camera.WorldToCameraMatrix()), width_(static_cast<float>(camera.PixelWidth())),
        height_(static_cast<float>(camera.PixelHeight())) {
    const float halfHeight = std::tan(camera.FieldOfView() * 0.5f * engine::kDegToRad);
    half_ = Vector2(halfHeight * camera.Aspect(), halfHeight);
  }
  Vector3 ToCamera(const Vector3& world) const { return Vector3(toCamera_ * engine::Vector4(world, 1.0f)); }
  Vector3 Turn(const Vector3& direction) const { return Vector3(toCamera_ * engine::Vector4(direction, 0.0f)); }
  Vector3 ToScreen(const Vector3& local) const {
    const float depth = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
    return {(local.x / (depth * half_.x) + 1.0f) * 0.5f * width_, (local.y / (depth * half_.y) + 1.0f) * 0.5f * height_,
            local.z};
  }

private:
  glm::mat4 toCamera_;
  float width_, height_;
  Vector2 half_{1.0f};
};

engine::Bounds DrawnBox(const engine::SceneObject& object, bool& any) {
  engine::Bounds box{};
  any = false;
  for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    if (any) box.Encapsulate(r->GetBounds());
    else box = r->GetBounds();
    any = true;
  }
  return box;
}

}  // namespace

void PuppetMakesWay::Reflect(engine::FieldVisitor& v) {
  v.Field("mostLean", mostLean);
  v.Field("lowestDuck", lowestDuck);
  v.Field("furthestStep", furthestStep);
  v.Field("leanPerStep", leanPerStep);
  v.Field("duckPerStep", duckPerStep);
  v.Field("sidePerStep", sidePerStep);
  v.Field("clearance", clearance);
  v.Field("landingFrom", landingFrom);
  v.Field("landingRoom", landingRoom);
  v.Field("lean", lean);
  v.Field("duck", duck);
  v.Field("side", side);
  v.Field("fullestLean", fullestLean);
  v.Field("lowestPlannedDuck", lowestPlannedDuck);
  v.Field("furthestPlannedStep", furthestPlannedStep);
  v.Field("flightsWatched", flightsWatched);
}

OriginScene* PuppetMakesWay::CurrentLevel() const {
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  return scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
}

void PuppetMakesWay::OnUpdate() {
  OriginScene* level = CurrentLevel();
  if (level != watched_.Get()) Watch(level);
  ListenToTaps();
}

void PuppetMakesWay::OnDisable() {
  StandUpright();
  if (panel_) panel_->OnGamePanelRelease.Unsubscribe(tapToken_);
  panel_.Reset(nullptr);
  watched_.Reset(nullptr);
}

void PuppetMakesWay::Watch(OriginScene* level) {
  watched_.Reset(level);
  lean = side = 0.0f;
  duck = 1.0f;
  plan_.clear();
  flightSeen_ = 0;
  if (!level || !level->puppet) return;
  home_ = level->puppet->GetTransform().Position();
  upright_ = level->puppet->GetTransform().Rotation();
  height_ = level->puppet->GetTransform().LocalScale();
}

// A tap may start a flight, which takes its landing point from the puppet as it stands then:
// it must stand upright, or the copy would land where a ducking or leaning limb happened to be.
void PuppetMakesWay::ListenToTaps() {
  GamePanel* panel = GamePanel::Instance();
  if (panel == panel_.Get()) return;
  if (panel_) panel_->OnGamePanelRelease.Unsubscribe(tapToken_);
  panel_.Reset(panel);
  if (!panel) return;
  engine::Ref<PuppetMakesWay> self(this);
  tapToken_ = panel->OnGamePanelRelease.Subscribe([self](const engine::PointerEventData&) {
    if (self) self->StandUpright();
  });
}

void PuppetMakesWay::StandUpright() {
  OriginScene* level = watched_.Get();
  if (!level || !level->puppet || (lean == 0.0f && duck == 1.0f && side == 0.0f)) return;
  undone_ = Pose{lean, duck, side};
  Apply(Pose{});
  lean = side = 0.0f;
  duck = 1.0f;
}

void PuppetMakesWay::Apply(const Pose& pose) {
  engine::Transform& puppet = watched_->puppet->GetTransform();
  const bool home = pose.lean == 0.0f && pose.duck == 1.0f && pose.side == 0.0f;
  puppet.SetPosition(home ? home_ : home_ + across_ * pose.side);
  puppet.SetRotation(home ? upright_ : engine::AngleAxis(pose.lean, axis_) * upright_);
  puppet.SetLocalScale(home ? height_ : Vector3(height_.x, height_.y * pose.duck, height_.z));
}

void PuppetMakesWay::OnLateUpdate() {
  OriginScene* level = watched_.Get();
  if (!level || !level->puppet || !level->equipmentAnim) return;
  const EquipmentAnimation& flights = *level->equipmentAnim;
  if (flights.FlyingCopy() && flights.FlightsStarted() != flightSeen_) {
    flightSeen_ = flights.FlightsStarted();
    Plan(*level);
  }
  undone_ = Pose{};
  const Pose pose = flights.FlyingCopy() ? PoseAt(flights.FlightProgress()) : Pose{};
  if (pose.lean == lean && pose.duck == duck && pose.side == side) return;
  lean = pose.lean;
  duck = pose.duck;
  side = pose.side;
  Apply(pose);
}

// Between the plan's samples the pose runs straight from one to the next; from the landing on
// it eases back home, upright.
PuppetMakesWay::Pose PuppetMakesWay::PoseAt(float t) const {
  if (plan_.empty() || t >= kUprightBy) return {};
  const float u = std::min(t, landingFrom) * kSamples;
  const size_t i = std::min(static_cast<size_t>(u), plan_.size() - 1);
  const size_t j = std::min(i + 1, plan_.size() - 1);
  const float f = u - static_cast<float>(i);
  auto mix = [f](float a, float b) { return a + (b - a) * f; };
  Pose pose{mix(plan_[i].lean, plan_[j].lean), mix(plan_[i].duck, plan_[j].duck), mix(plan_[i].side, plan_[j].side)};
  if (t > landingFrom) {
    const float back = 1.0f - Smooth((t - landingFrom) / std::max(kUprightBy - landingFrom, 1e-3f));
    pose.lean *= back;
    pose.side *= back;
    pose.duck = 1.0f - (1.0f - pose.duck) * back;
  }
  return pose;
}

void PuppetMakesWay::MeasureCopy(const OriginScene& level, const engine::SceneObject& copy) {
  bool any = false;
  const engine::Bounds box = DrawnBox(copy, any);
  const engine::Transform& at = copy.GetTransform();
  copyOffset_ = any ? box.center - at.Position() : Vector3(0.0f);
  copyStartTurn_ = at.Rotation();
  // The box in the copy's own axes (a little roomier than the copy when it starts turned).
  copyLocalExtents_ = any ? TurnedExtents(box.extents, glm::inverse(copyStartTurn_)) : Vector3(0.0f);
  // On the way the copy scales to the landing item's own size.
  const Vector3 start = at.LocalScale(), end = level.equipmentAnim->FlightToScale();
  auto ratio = [](float a, float b) { return a != 0.0f ? std::abs(b / a) : 1.0f; };
  copyGrowth_ = Vector3(ratio(start.x, end.x), ratio(start.y, end.y), ratio(start.z, end.z));
}

// The parts in the way, as they stand upright: all but those that take the item.
void PuppetMakesWay::MeasureBody(const OriginScene& level) {
  const engine::Camera& camera = *level.sceneCamera;
  const Vector3 landing3 = camera.WorldToScreenPoint(level.equipmentAnim->FlightTo());
  const Vector2 landing(landing3.x, landing3.y);
  parts_.clear();
  takers_.clear();
  for (engine::Renderer* r : level.puppet->GameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    Part part;
    Corners(r->GetBounds().center, r->GetBounds().extents, part.corners);
    ScreenBox seen;
    for (const Vector3& c : part.corners) seen.Add(camera.WorldToScreenPoint(c));
    (seen.DistanceTo(landing) > landingRoom ? parts_ : takers_).push_back(part);
  }
}

// The poses the puppet takes through the flight: at each sample the lean and duck that keep
// the body clear of the copy's box (where the copy's arc then carries it), moving no faster
// than a step a sample, with as little leaning and ducking as will do. A shortest path over
// the samples and the poses.
void PuppetMakesWay::Plan(const OriginScene& level) {
  ++flightsWatched;
  plan_.clear();
  fullestLean = furthestPlannedStep = 0.0f;
  lowestPlannedDuck = 1.0f;
  const engine::Camera* camera = level.sceneCamera.Get();
  const engine::SceneObject* copy = level.equipmentAnim->FlyingCopy();
  if (!camera || !copy) return;
  axis_ = camera->GetTransform().Rotation() * engine::vec3::forward;
  across_ = camera->GetTransform().Rotation() * engine::vec3::right;
  across_.y = 0.0f;
  across_ = glm::length(across_) > 0.0f ? glm::normalize(across_) : engine::vec3::right;
  // The body is measured at home; the plan starts from the pose the tap found.
  StandUpright();
  const Pose start = undone_;
  MeasureCopy(level, *copy);
  MeasureBody(level);

  // Every pose on the grid, its index (lean, duck, side) in that order of nesting.
  auto count = [](float most, float step) { return static_cast<int>(std::round(most / std::max(step, 1e-3f))); };
  const int leans = count(mostLean, leanPerStep), ducks = count(1.0f - lowestDuck, duckPerStep),
            sides = count(furthestStep, sidePerStep);
  const int nd = ducks + 1, ns = 2 * sides + 1;
  std::vector<Pose> poses;
  for (int l = -leans; l <= leans; ++l)
    for (int d = 0; d <= ducks; ++d)
      for (int a = -sides; a <= sides; ++a)
        poses.push_back({static_cast<float>(l) * leanPerStep, 1.0f - static_cast<float>(d) * duckPerStep,
                         static_cast<float>(a) * sidePerStep});
  auto index = [&](int l, int d, int a) { return ((l + leans) * nd + d) * ns + (a + sides); };

  // How the body's parts lie on the screen in each pose. A step aside moves a part only across
  // the camera's view, so each part is turned and ducked once per lean and duck, and its box
  // only slid across for each step.
  const View view(*camera);
  const Vector3 up = upright_ * engine::vec3::up;
  const Vector3 stepSeen = view.Turn(across_);
  std::vector<std::vector<ScreenBox>> bodies(poses.size()), takers(poses.size());
  for (int l = -leans; l <= leans; ++l)
    for (int d = 0; d <= ducks; ++d) {
      const Pose& pose = poses[index(l, d, 0)];
      const engine::Quaternion turn = engine::AngleAxis(pose.lean, axis_);
      for (size_t n = 0; n < parts_.size() + takers_.size(); ++n) {
        const Part& part = n < parts_.size() ? parts_[n] : takers_[n - parts_.size()];
        // As the renderer reckons its bounds: the box round the moved part, then seen.
        Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
        for (const Vector3& c : part.corners) {
          Vector3 local = c - home_;
          local -= up * (glm::dot(local, up) * (1.0f - pose.duck));
          const Vector3 moved = home_ + turn * local;
          lo = glm::min(lo, moved);
          hi = glm::max(hi, moved);
        }
        Vector3 corners[8];
        Corners((lo + hi) * 0.5f, (hi - lo) * 0.5f, corners);
        for (Vector3& c : corners) c = view.ToCamera(c);
        for (int a = -sides; a <= sides; ++a) {
          const size_t p = static_cast<size_t>(index(l, d, a));
          ScreenBox seen;
          for (const Vector3& c : corners) seen.Add(view.ToScreen(c + stepSeen * poses[p].side));
          (n < parts_.size() ? bodies : takers)[p].push_back(seen);
        }
      }
    }

  // Where the copy's box is on the screen at each sample: on its arc, turning and scaling.
  const EquipmentAnimation& flights = *level.equipmentAnim;
  const int samples = static_cast<int>(landingFrom * kSamples) + 1;
  std::vector<ScreenBox> copyBoxes(samples);
  for (int i = 0; i < samples; ++i) {
    const float k = engine::EaseValue(engine::kDefaultEase, static_cast<float>(i) / kSamples);
    Vector3 at = flights.FlightFrom() + (flights.FlightTo() - flights.FlightFrom()) * k;
    at.y += kJumpPower * 4.0f * k * (1.0f - k);
    const engine::Quaternion turn = glm::slerp(copyStartTurn_, flights.FlightToRotation(), k);
    Vector3 corners[8];
    const Vector3 size = copyLocalExtents_ * (Vector3(1.0f) + (copyGrowth_ - Vector3(1.0f)) * k);
    Corners(at + copyOffset_, TurnedExtents(size, turn), corners);
    for (const Vector3& c : corners) copyBoxes[i].Add(view.ToScreen(view.ToCamera(c)));
  }
  // Once the copy's middle is over the part that takes it, it is being put on, and may touch
  // the rest.
  auto crosses = [&](int i, size_t p) {
    const ScreenBox& copyBox = copyBoxes[i];
    const Vector2 middle((copyBox.left + copyBox.right) * 0.5f, (copyBox.bottom + copyBox.top) * 0.5f);
    for (const ScreenBox& part : takers[p])
      if (part.DistanceTo(middle) == 0.0f) return false;
    for (const ScreenBox& part : bodies[p])
      if (part.Overlaps(copyBoxes[i], clearance)) return true;
    return false;
  };
  auto cost = [&](size_t p) {
    const Pose& pose = poses[p];
    return std::abs(pose.lean) * kLeanCost + (1.0f - pose.duck) * kDuckCost + std::abs(pose.side) * kStepCost;
  };

  // A shortest path over the samples, each pose reached from its neighbours on the grid.
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<std::vector<float>> best(samples, std::vector<float>(poses.size(), inf));
  std::vector<std::vector<int>> from(samples, std::vector<int>(poses.size(), -1));
  auto nearest = [](float value, float step, int most) {
    return std::clamp(static_cast<int>(std::round(value / std::max(step, 1e-3f))), -most, most);
  };
  const int startDuck = std::clamp(nearest(1.0f - start.duck, duckPerStep, ducks), 0, ducks);
  best[0][index(nearest(start.lean, leanPerStep, leans), startDuck, nearest(start.side, sidePerStep, sides))] = 0.0f;
  for (int i = 1; i < samples; ++i)
    for (int l = -leans; l <= leans; ++l)
      for (int d = 0; d <= ducks; ++d)
        for (int a = -sides; a <= sides; ++a) {
          const int p = index(l, d, a);
          const float here = cost(p) + (crosses(i, p) ? kCrossingCost : 0.0f);
          for (int dl = -1; dl <= 1; ++dl)
            for (int dd = -1; dd <= 1; ++dd)
              for (int da = -1; da <= 1; ++da) {
                const int ql = l + dl, qd = d + dd, qa = a + da;
                if (ql < -leans || ql > leans || qd < 0 || qd > ducks || qa < -sides || qa > sides) continue;
                const int q = index(ql, qd, qa);
                if (best[i - 1][q] == inf) continue;
                const float total = best[i - 1][q] + here + (p == q ? 0.0f : kChangeCost);
                if (total < best[i][p]) {
                  best[i][p] = total;
                  from[i][p] = q;
                }
              }
        }
  int at = static_cast<int>(std::min_element(best.back().begin(), best.back().end()) - best.back().begin());
  plan_.assign(samples, Pose{});
  for (int i = samples - 1; i >= 0 && at >= 0; --i) {
    plan_[i] = poses[at];
    at = i > 0 ? from[i][at] : -1;
  }
  for (const Pose& pose : plan_) {
    if (std::abs(pose.lean) > std::abs(fullestLean)) fullestLean = pose.lean;
    if (std::abs(pose.side) > std::abs(furthestPlannedStep)) furthestPlannedStep = pose.side;
    lowestPlannedDuck = std::min(lowestPlannedDuck, pose.duck);
  }
}
