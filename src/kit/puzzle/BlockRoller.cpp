#include "kit/puzzle/BlockRoller.h"

#include <cmath>
#include <string>

#include "engine/app/Log.h"
#include "engine/app/Text.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Shortcuts.h"
#include "kit/manager/BlockManager.h"
#include "kit/tools/MaterialAnimation.h"
#include "kit/ui/ClickCheckPanel.h"

namespace Scripts::KestGameKit::OPhysics {

using Manager::BlockManager;
using UI::Panel::ClickCheckPanel;

namespace {

// A point lies on the ground when its height is within this of y = 0.
constexpr float kGroundTolerance = 0.01f;
// Ground points closer than this to their centre along an axis lie on neither side of it.
constexpr double kSideTolerance = 0.01;
constexpr float kUndoSeconds = 1.0f;
// Overlap depths within this of zero count as a touch.
constexpr float kTouchTolerance = 1e-4f;
// Overlap values at or below this are grazes.
constexpr float kBlockingOverlap = 0.0001f;
constexpr float kShadowAlpha = 89.0f / 255.0f;
constexpr float kShadowFadeInSeconds = 0.3f;
constexpr const char* kBlockTag = "RollerBlock";

std::array<float, 3> Key(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

void SetLayerByName(engine::SceneObject& object, const char* layerName) {
  // A project without the layer leaves the object where it is; the alpha fade still hides it.
  if (int layer = engine::Layers::NameToLayer(layerName); layer >= 0) object.SetLayer(layer);
}

}  // namespace

void BlockRoller::Reflect(engine::FieldVisitor& v) {
  v.Field("isEditorMode", isEditorMode);
  v.Field("isShowShadow", isShowShadow);
  v.Field("rotation_duration", rotation_duration);
  v.Field("dir", dir);
  v.Field("refVertices", refVertices);
  v.Field("meshFilter", meshFilter);
  v.Field("meshRenderer", meshRenderer);
  v.Field("shadow_meshRenderer", shadow_meshRenderer);
  v.Field("rb", rb);
  v.Field("result", result);
  v.Field("record", record);
  v.Field("recordRoot", recordRoot);
  v.Field("drawHelper", drawHelper);
  v.Field("tempParent", tempParent);
  v.Field("shadows", shadows);
  v.Field("nextPos", nextPos);
  v.Field("nextRotate", nextRotate);
  v.Field("currentPos", currentPos);
  v.Field("currentRotate", currentRotate);
  v.Field("isInit", isInit);
  v.Field("isRotate", isRotate);
  v.Field("targetRotateCount", targetRotateCount);
  v.Field("currentRotateCount", currentRotateCount);
  v.Field("isRotateRightPosition", isRotateRightPosition);
  v.Field("axis", axis);
  v.Field("sign", sign);
  v.Op("DrawVertices", this, &BlockRoller::DrawVertices);
  v.Op("Rotate", this, &BlockRoller::Rotate);
  v.Op("BackToLastRotate", this, &BlockRoller::BackToLastRotate);
}

// ---------------------------------------------------------------- life

void BlockRoller::OnFirstFrame() {
  Init();
  CalculateNextRotate();
  currentRotateCount = 0;
  // A block whose target is to stay put stands right from the start, not only once it has
  // been rolled and rolled back.
  isRotateRightPosition = currentRotateCount == targetRotateCount;
}

// The shadow lives under the block manager, which outlives levels; it goes with its block.
void BlockRoller::OnDestroy() {
  if (shadows) engine::Destroy(&shadows->GameObject());
}

void BlockRoller::Init() {
  if (isInit) return;
  isInit = true;
  meshFilter.Reset(GetComponent<engine::MeshFilter>());
  meshRenderer.Reset(GetComponent<engine::MeshRenderer>());
  rb.Reset(GetComponent<engine::RigidBody>());
  if (rb) rb->SetKinematic(true);
  if (meshRenderer) bounds = meshRenderer->GetBounds();
  recordRoot.Reset(GetTransform().Parent());
  const engine::Vector3& e = bounds.extents;
  drawHelper = {engine::Vector3(e.x, 0, 0), engine::Vector3(0, 0, e.z), engine::Vector3(-e.x, 0, 0),
                engine::Vector3(0, 0, -e.z)};
}

engine::Transform* BlockRoller::TemporaryParent() {
  BlockManager* manager = BlockManager::Instance();
  if (!tempParent && manager && manager->temporaryParent) tempParent.Reset(&manager->temporaryParent->GetTransform());
  if (manager) manager->ReleaseTemporaryRoot();
  return tempParent.Get();
}

engine::Transform* BlockRoller::NextStepShadow() {
  if (!shadows) {
    shadows.Reset(CreateShadow());
    shadows->GameObject().SetActive(isShowShadow);
  }
  return shadows.Get();
}

// ---------------------------------------------------------------- geometry

std::array<engine::Vector3, 4> BlockRoller::GetFaceGroundVertices() {
  Init();
  result = {};
  record = {};
  size_t found = 0;
  for (const auto& vertex : refVertices) {
    if (!vertex || found == result.size()) continue;
    const engine::Vector3 p = vertex->Position();
    if (std::abs(p.y) >= kGroundTolerance) continue;
    result[found] = p;
    record[found] = vertex;
    ++found;
  }
  engine::Vector3 centre(0.0f);
  for (const auto& p : result) centre += p;
  centre /= 4.0f;

  // Picks, by found index: smallest z, smallest x, largest z, largest x, each strictly on its
  // side of the centre. A later point replaces a pick only when strictly further out.
  std::array<int, 4> pick{-1, -1, -1, -1};
  auto offset = [&](size_t i, int coord) { return static_cast<double>(result[i][coord]) - centre[coord]; };
  for (size_t i = 0; i < found; ++i) {
    const double dz = offset(i, 2);
    const double dx = offset(i, 0);
    if (dz < -kSideTolerance && (pick[0] < 0 || dz < offset(pick[0], 2))) pick[0] = static_cast<int>(i);
    if (dx < -kSideTolerance && (pick[1] < 0 || dx < offset(pick[1], 0))) pick[1] = static_cast<int>(i);
    if (dz > kSideTolerance && (pick[2] < 0 || dz > offset(pick[2], 2))) pick[2] = static_cast<int>(i);
    if (dx > kSideTolerance && (pick[3] < 0 || dx > offset(pick[3], 0))) pick[3] = static_cast<int>(i);
  }
  // A block whose points do not give all four sides (it is off the ground, or its points are
  // wrong) turns about its ground centre on the missing sides rather than about garbage.
  std::array<engine::Vector3, 4> ordered;
  for (size_t k = 0; k < 4; ++k) ordered[k] = pick[k] < 0 ? centre : result[static_cast<size_t>(pick[k])];
  result = ordered;
  return result;
}

void BlockRoller::CalculateNextRotate() {
  const auto ground = GetFaceGroundVertices();
  const int d = DirIndex();
  const float degrees = static_cast<float>(sign[d]) * 90.0f;
  nextPos = ground[d];
  nextRotate = engine::AngleAxis(degrees, axis[d]);
  engine::Transform* shadow = NextStepShadow();
  shadow->SetRotation(GetTransform().Rotation());
  shadow->SetPosition(GetTransform().Position());
  shadow->RotateAround(nextPos, axis[d], degrees);
  if (shadow_meshRenderer) shadow_bounds = shadow_meshRenderer->GetBounds();
}

engine::Transform* BlockRoller::CreateShadow() {
  BlockManager* manager = BlockManager::Instance();
  engine::SceneObject& object = engine::SceneObject::Create(Name() + "_shadow");
  object.GetTransform().SetPosition(GetTransform().Position());
  if (manager) object.SetParent(&manager->GameObject(), true);
  auto& filter = object.AddComponent<engine::MeshFilter>();
  if (meshFilter) filter.SetSharedMesh(meshFilter->SharedMesh());
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  if (manager) renderer.SetSharedMaterial(manager->shadowMat);
  shadow_meshRenderer.Reset(&renderer);
  shadow_bounds = renderer.GetBounds();
  return &object.GetTransform();
}

void BlockRoller::SetShadowActive(bool value) {
  isShowShadow = value;
  NextStepShadow()->GameObject().SetActive(value);
}

float BlockRoller::CheckBoundsIntersectValue(const engine::Bounds& bd1, const engine::Bounds& bd2) {
  engine::Vector3 depth;
  for (int a = 0; a < 3; ++a) {
    const float d = std::abs(bd1.center[a] - bd2.center[a]);
    const float s = std::abs(bd1.extents[a] + bd2.extents[a]);
    if (d > s) return 0.0f;
    // Boxes of turned blocks carry rounding; a depth within it is a touch, not an overlap.
    depth[a] = s - d < kTouchTolerance ? 0.0f : s - d;
  }
  // Boxes that meet at a face, an edge or a corner share no volume, whatever their size: a
  // block may stand beside another. Skipping the zero depth instead would score two faces of
  // edge 2 as an overlap of 4.
  if (depth.x == 0.0f || depth.y == 0.0f || depth.z == 0.0f) return 0.0f;
  return depth.x * depth.y * depth.z;
}

BlockRoller::RotateDir BlockRoller::FlipAxis(RotateDir d) {
  switch (d) {
    case RotateDir::Up: return RotateDir::Down;
    case RotateDir::Down: return RotateDir::Up;
    case RotateDir::Right: return RotateDir::Left;
    case RotateDir::Left: return RotateDir::Right;
  }
  return d;
}

// ---------------------------------------------------------------- rolls

void BlockRoller::StartRotate() {
  isRotate = true;
  // Collisions with other blocks are only reported while the block is simulated.
  if (rb) rb->SetKinematic(false);
  currentPos = GetTransform().Position();
  currentRotate = GetTransform().Rotation();
}

// A roll started without the manager's pivot would never end: the block would stay marked
// as rolling and refuse every later roll. It is refused up front, with the reason.
bool BlockRoller::HasPivot() const {
  if (tempParent) return true;
  const BlockManager* manager = BlockManager::Instance();
  if (manager && manager->temporaryParent) return true;
  engine::Log::Error(Name() + ": cannot roll, the block manager has no temporaryParent to turn about");
  return false;
}

void BlockRoller::TurnAboutGroundPoint(const std::array<engine::Vector3, 4>& ground, float seconds) {
  const int d = DirIndex();
  engine::Transform* pivot = TemporaryParent();
  if (!pivot) return;
  pivot->SetRotation(engine::IdentityRotation());
  pivot->SetPosition(ground[d]);
  GetTransform().SetParent(pivot, true);
  currentTween = engine::tween::RotateTo(*pivot, engine::AngleAxis(static_cast<float>(sign[d]) * 90.0f, axis[d]),
                                         seconds)
                     .SetEase(engine::Ease::InCirc);
}

void BlockRoller::Rotate() {
  if (isRotate || !HasPivot()) return;
  StartRotate();
  undoRolling_ = false;
  TurnAboutGroundPoint(GetFaceGroundVertices(), rotation_duration);
  currentTween.OnComplete([self = engine::Ref<BlockRoller>(this)] {
    if (self) self->FinishForwardRoll();
  });
}

void BlockRoller::FinishForwardRoll() {
  engine::Log::Info("OnComplete!");
  DoneRotate();
  BlockManager* manager = BlockManager::Instance();
  if (manager) manager->rotatedBlockRollers.emplace_back(this);
  engine::Log::Info("---------------" + std::to_string(manager ? manager->rotatedBlockRollers.size() : 0));
  ++currentRotateCount;
  isRotateRightPosition = currentRotateCount == targetRotateCount;
  if (auto* panel = ClickCheckPanel::Instance()) panel->isCanHitRay = true;
  if (OnRotateFinshed.HasListeners()) OnRotateFinshed.Raise();
}

void BlockRoller::BackToLastRotate() {
  if (isRotate || !HasPivot()) return;
  StartRotate();
  undoRolling_ = true;
  const auto ground = GetFaceGroundVertices();
  dir = FlipAxis(dir);
  HideShadowForUndo();
  CalculateNextRotate();
  TurnAboutGroundPoint(ground, kUndoSeconds);
  currentTween.OnComplete([self = engine::Ref<BlockRoller>(this)] {
    if (self) self->FinishUndoRoll();
  });
}

void BlockRoller::FinishUndoRoll() {
  engine::Log::Info("OnComplete!");
  DoneRotate();
  undoRolling_ = false;
  if (currentRotateCount > 0) --currentRotateCount;
  isRotateRightPosition = currentRotateCount == targetRotateCount;
  dir = FlipAxis(dir);
  ShowShadowAfterUndo();
  CalculateNextRotate();
  BlockManager* manager = BlockManager::Instance();
  engine::Log::Info("---------------Back" + std::to_string(manager ? manager->rotatedBlockRollers.size() : 0));
  if (auto* panel = ClickCheckPanel::Instance()) {
    panel->SetUndoButtonEnableValue(true);
    panel->isCanHitRay = true;
  }
  if (OnRotateFinshed.HasListeners()) OnRotateFinshed.Raise();
}

void BlockRoller::HideShadowForUndo() {
  engine::Transform* shadow = NextStepShadow();
  SetLayerByName(shadow->GameObject(), "Invisible");
  if (shadow_meshRenderer) engine::tween::FadeTo(*shadow_meshRenderer, shadow_meshRenderer->GetMaterial(), 0.0f, 0.0f);
}

void BlockRoller::ShowShadowAfterUndo() {
  engine::Transform* shadow = NextStepShadow();
  SetLayerByName(shadow->GameObject(), "Default");
  if (shadow_meshRenderer)
    engine::tween::FadeTo(*shadow_meshRenderer, shadow_meshRenderer->GetMaterial(), kShadowAlpha, kShadowFadeInSeconds);
}

void BlockRoller::DoneRotate(bool isRewind) {
  isRotate = false;
  if (rb) rb->SetKinematic(true);
  GetTransform().SetParent(recordRoot.Get(), true);
  // Back under its own parent first, so the start pose is put back without a detour through
  // the pivot's frame and lands exactly.
  if (isRewind) {
    GetTransform().SetPosition(currentPos);
    GetTransform().SetRotation(currentRotate);
  }
  CalculateNextRotate();
  ignoreDict.clear();
}

// ---------------------------------------------------------------- contacts

void BlockRoller::OnCollisionBegin(const engine::Collision& collision) {
  engine::SceneObject* other = collision.OtherObject();
  if (!other || !other->CompareTag(kBlockTag)) return;
  if (!isRotate) {
    if (OnHitWhenStay.HasListeners()) OnHitWhenStay.Raise();
    engine::Log::Info("---------------rotatedBlockRollers" + other->Name());
    return;
  }
  if (ignoreDict.contains(other->GetInstanceID())) return;
  auto* renderer = other->GetComponent<engine::Renderer>();
  const engine::Bounds otherBounds = renderer ? renderer->GetBounds() : engine::Bounds{other->GetTransform().Position(), {}};
  const float value = CheckBoundsIntersectValue(otherBounds, shadow_bounds);
  engine::Log::Info(engine::text::Format("---Hit {0} ==> iValue ==>{1}", other->Name(), value));
  if (value > kBlockingOverlap && otherBounds.Intersects(shadow_bounds)) {
    BlockedBy(*other);
    return;
  }
  engine::Log::Info("------" + other->Name() + " Passed");
  ignoreDict[other->GetInstanceID()] = true;
}

void BlockRoller::BlockedBy(engine::SceneObject& other) {
  engine::Log::Info("------" + other.Name() + " Blocked");
  PlayHitAnimation(other);
  if (OnHitWhenRotating.HasListeners()) OnHitWhenRotating.Raise();
  currentTween.Pause();
  if (BlockManager* manager = BlockManager::Instance())
    manager->doneList.emplace_back([self = engine::Ref<BlockRoller>(this)] {
      if (self) self->DoneRotate();
    });
  if (rb) rb->SetKinematic(true);
  // Stopped before its tween has moved (a block face to face with it from the start), the roll
  // has nothing to play back, and a tween at its start never reports reaching it.
  if (currentTween.Elapsed() <= 0.0f) {
    FinishRewind();
    return;
  }
  currentTween.SetAutoKill(false)
      .OnRewind([self = engine::Ref<BlockRoller>(this)] {
        if (self) self->FinishRewind();
      })
      .PlayBackwards();
}

void BlockRoller::FinishRewind() {
  engine::Log::Info("OnRewind!");
  if (BlockManager* manager = BlockManager::Instance()) manager->doneList.clear();
  // Kept alive only to be played back; once back at its start it has no further use.
  engine::Tween finished = currentTween;
  currentTween = {};
  finished.Kill();
  DoneRotate(true);
  if (undoRolling_) {
    // An undo that could not get back leaves the block where its roll had put it: it is still
    // that roll's block, so it returns to the undo stack with its own direction and shadow.
    undoRolling_ = false;
    dir = FlipAxis(dir);
    ShowShadowAfterUndo();
    CalculateNextRotate();
    if (BlockManager* manager = BlockManager::Instance()) manager->rotatedBlockRollers.emplace_back(this);
    if (auto* panel = ClickCheckPanel::Instance()) panel->SetUndoButtonEnableValue(true);
  }
  if (auto* panel = ClickCheckPanel::Instance()) panel->isCanHitRay = true;
}

// Flashes the block that stopped the roll, when it has a material animation.
void BlockRoller::PlayHitAnimation(engine::SceneObject& other) {
  if (auto* flash = other.GetComponent<Tools::MaterialAnimation>()) flash->PlayDefaultAnimation(false);
}

// ---------------------------------------------------------------- authoring

bool BlockRoller::Vector3MatchLine(const engine::Vector3& pos1, const engine::Vector3& pos2) {
  int differing = 0;
  for (int a = 0; a < 3; ++a)
    if (pos1[a] != pos2[a]) ++differing;
  return differing <= 1;
}

engine::Transform* BlockRoller::CreateMiddelPointInstance(const engine::Vector3& p1, const engine::Vector3& p2,
                                                          int index) {
  const engine::Vector3 m = (p1 + p2) / 2.0f;
  if (m_Vertices.contains(Key(m))) return nullptr;
  engine::SceneObject& point = engine::SceneObject::Create("Vertice " + std::to_string(index));
  point.GetTransform().SetPosition(m + bounds.center);
  m_Vertices[Key(m)] = true;
  point.SetParent(&GameObject(), true);
  return &point.GetTransform();
}

void BlockRoller::DrawVertices() {
  Init();
  if (!meshFilter || !meshFilter->SharedMesh()) return;
  const auto& vertices = meshFilter->SharedMesh()->Vertices();
  const auto& triangles = meshFilter->SharedMesh()->Triangles();
  std::vector<engine::Ref<engine::Transform>> created;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const engine::Vector3& a = vertices[static_cast<size_t>(triangles[i])];
    const engine::Vector3& b = vertices[static_cast<size_t>(triangles[i + 1])];
    const engine::Vector3& c = vertices[static_cast<size_t>(triangles[i + 2])];
    const std::pair<engine::Vector3, engine::Vector3> edges[] = {{a, b}, {c, b}, {a, c}};
    for (const auto& [from, to] : edges) {
      if (!Vector3MatchLine(from, to)) continue;
      if (auto* point = CreateMiddelPointInstance(from, to, static_cast<int>(i))) created.emplace_back(point);
    }
  }
  if (!isEditorMode) refVertices = std::move(created);
}

}  // namespace Scripts::KestGameKit::OPhysics
