#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct SphereColliderDef {
  Vector3 center{0.0f};
  float radius = 0.5f;
  bool isTrigger = false;
};

/// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)

public:
  SphereCollider() = default;
  explicit SphereCollider(const SphereColliderDef& def);
  void Reflect(FieldVisitor& v) override;
  ColliderShape Shape() const override;

  float Radius() const { return radius_; }
  void SetRadius(float radius);

private:
  float radius_ = 0.5f;
};

}  // namespace engine
