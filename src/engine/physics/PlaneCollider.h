#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct PlaneColliderDef {
  Vector3 center{0.0f};
  bool isTrigger = false;
};

/// An endless flat floor through `center`, facing its object's up (+y). It is always static:
/// it never joins a rigid body, even one on its own object or above it, and follows its
/// object's transform the way a static collider does. A level's ground is cheaper as a plane
/// than as a box: a body resting on it meets one flat surface instead of a box's edges.
class PlaneCollider final : public Collider {
  ENGINE_COMPONENT(PlaneCollider)

public:
  PlaneCollider() = default;
  explicit PlaneCollider(const PlaneColliderDef& def);
  void Reflect(FieldVisitor& v) override;
  ColliderShape Shape() const override;

  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center);

private:
  Vector3 center_{0.0f};
};

}  // namespace engine
