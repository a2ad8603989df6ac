#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The cameras enabled on active objects of the runtime in charge, kept as they come and go, so
// that finding the main camera (which scripts do every frame) does not walk the scene.
class EnabledCameras final : public RuntimeModule {
public:
  explicit EnabledCameras(Runtime&) {}
  std::vector<Ref<Camera>> cameras;
};

// Where a camera stands in the scene's depth-first order: its root's place, then its object's
// among its siblings at each level down, then -1 (an object comes before its children) and the
// camera's place among the object's components. Compared as words, it gives the walk's order.
std::vector<int> HierarchyPlace(const Camera& camera) {
  std::vector<int> place;
  for (const SceneObject* o = &camera.GameObject(); o; o = o->Parent()) place.push_back(o->SiblingIndex());
  std::reverse(place.begin(), place.end());
  const auto& components = camera.GameObject().Components();
  const auto at = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &camera; });
  place.push_back(-1);
  place.push_back(static_cast<int>(at - components.begin()));
  return place;
}

}  // namespace

void Camera::OnEnable() { Runtime::Require().Module<EnabledCameras>().cameras.emplace_back(this); }

void Camera::OnDisable() {
  Runtime* rt = Runtime::Current();
  auto* list = rt ? rt->FindModule<EnabledCameras>() : nullptr;
  if (!list) return;
  std::erase_if(list->cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::Reflect(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView_);
  v.Field("nearPlane", nearPlane_);
  v.Field("farPlane", farPlane_);
  v.Field("backgroundColor", backgroundColor_);
  v.Field("cullingMask", cullingMask_);
  v.Field("depth", depth_);
  v.Field("targetTexture", targetTexture_);
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras;
  Runtime* rt = Runtime::Current();
  auto* list = rt ? rt->FindModule<EnabledCameras>() : nullptr;
  if (!list) return cameras;
  for (const auto& ref : list->cameras)
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) cameras.push_back(c);
  if (cameras.size() < 2) return cameras;
  std::vector<std::pair<std::vector<int>, Camera*>> placed;
  for (Camera* c : cameras) placed.emplace_back(HierarchyPlace(*c), c);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < placed.size(); ++i) cameras[i] = placed[i].second;
  return cameras;
}

Camera* Camera::Main() {
  for (Camera* camera : AllCameras())
    if (camera->CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

// A target made in code may still be 0 × 0; one pixel keeps the conversions finite.
int Camera::PixelWidth() const { return targetTexture_ ? std::max(targetTexture_->Width(), 1) : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture_ ? std::max(targetTexture_->Height(), 1) : Screen::Height(); }

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

// At 60 degrees the half height is tan(30°), about 0.577; on a 1920 × 1080 surface the half width
// is about 1.026.
Vector2 Camera::HalfExtentAtUnitDepth() const {
  float halfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad);
  return {halfHeight * Aspect(), halfHeight};
}

glm::mat4 Camera::CameraToWorldMatrix() const {
  const Transform& t = GetTransform();
  return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView_ * kDegToRad, Aspect(), nearPlane_, farPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 local = Vector3(WorldToCameraMatrix() * Vector4(world, 1.0f));
  Vector2 half = HalfExtentAtUnitDepth();
  // A point in the camera's plane has no screen position; keep it finite at the centre.
  float depth = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
  // Behind the camera the depth is negative, so x and y come out mirrored; callers have to check
  // the sign of the returned z before using them.
  Vector2 ndc(local.x / (depth * half.x), local.y / (depth * half.y));
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Vector2 half = HalfExtentAtUnitDepth();
  // Maps 0..1 to -1..1: x = 0.75 becomes 0.5, which at depth 10 and a half width of 0.577 lies
  // about 2.89 to the right of the axis.
  Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  Vector3 local(ndc.x * half.x * viewport.z, ndc.y * half.y * viewport.z, viewport.z);
  return Vector3(CameraToWorldMatrix() * Vector4(local, 1.0f));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane_});
  // One unit deeper, not on the far plane, so the direction does not depend on farPlane_. The
  // difference has length 1 at the centre of the view and grows toward the edges.
  Vector3 onFar = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane_ + 1.0f});
  return Ray(onNear, onFar - onNear);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), 0.0f});
}

}  // namespace engine
