#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct CapsuleColliderDef {
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool isTrigger = false;
};

/// A capsule along the object's y axis around `center`: `height` from tip to tip, end caps
/// included. A height below twice the radius leaves a sphere. The radius scales with the
/// larger of the x and z scales, the height with the y scale.
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)

public:
  CapsuleCollider() = default;
  explicit CapsuleCollider(const CapsuleColliderDef& def);
  void Reflect(FieldVisitor& v) override;
  ColliderShape Shape() const override;

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine
