#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// A perspective view from its object: +z forward, +y up. It draws into its target texture
/// when it has one, else onto the screen; either way screen points are pixels of that
/// surface with the origin at the bottom left, and a point's depth is its distance along
/// the camera's +z. Only objects on layers of `cullingMask` are drawn; cameras draw in
/// ascending `depth`.
class Camera final : public Behaviour {
  ENGINE_COMPONENT(Camera)

public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  void Reflect(FieldVisitor& v) override;

  /// The first active, enabled camera tagged "MainCamera", in hierarchy order; null when none.
  static Camera* Main();
  /// Every active, enabled camera in hierarchy order.
  static std::vector<Camera*> AllCameras();

  void OnEnable() override;
  void OnDisable() override;

  /// Vertical field of view in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  /// Distance of the near clipping plane, where screen rays start.
  float NearPlane() const { return nearPlane_; }
  void SetNearPlane(float distance) { nearPlane_ = distance; }
  float FarPlane() const { return farPlane_; }
  void SetFarPlane(float distance) { farPlane_ = distance; }
  const Color& BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  LayerMask CullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  /// Size of the surface drawn to: the target texture, else the screen.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  /// (x, y) in pixels and z the depth in world units (negative behind the camera).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// The world point at pixel (x, y) and depth z.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// The ray from the near plane through pixel (x, y); z of a Vector3 is ignored.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0.0f)); }
  /// As the screen versions, with (x, y) in 0..1 across the surface.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  /// World to camera space (left-handed, +z forward); the object's scale is ignored.
  glm::mat4 WorldToCameraMatrix() const;
  /// Camera space to clip space, depth mapped to -1..1 between the clip planes.
  glm::mat4 ProjectionMatrix() const;

private:
  glm::mat4 CameraToWorldMatrix() const;
  /// Half the view's width and height at depth 1.
  Vector2 HalfExtentAtUnitDepth() const;

  float fieldOfView_ = 60.0f;
  float nearPlane_ = 0.1f;
  float farPlane_ = 500.0f;
  Color backgroundColor_{0.12f, 0.12f, 0.14f, 1.0f};
  LayerMask cullingMask_{0xFFFFFFFFu};
  float depth_ = 0.0f;
  std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
