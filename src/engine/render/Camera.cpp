#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

template <class F>
void ForEachActiveCamera(SceneObject& object, F&& visit) {
  if (!object.ActiveInHierarchy()) return;
  for (Camera* camera : object.GetComponents<Camera>())
    if (camera->IsActiveAndEnabled()) visit(*camera);
  for (const auto& child : object.Children()) ForEachActiveCamera(*child, visit);
}

}  // namespace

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
  if (Runtime* rt = Runtime::Current())
    for (const auto& root : rt->Roots()) ForEachActiveCamera(*root, [&](Camera& c) { cameras.push_back(&c); });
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
  Vector2 ndc(local.x / (depth * half.x), local.y / (depth * half.y));
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  Vector2 half = HalfExtentAtUnitDepth();
  Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  Vector3 local(ndc.x * half.x * viewport.z, ndc.y * half.y * viewport.z, viewport.z);
  return Vector3(CameraToWorldMatrix() * Vector4(local, 1.0f));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane_});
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
