#pragma once
#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderDef {
  Vector3 center{0.0f};
  Vector3 size{1.0f};
  bool isTrigger = false;
};

/// A box of `size` around `center`, in its object's local space (scaled with the object).
class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)

public:
  BoxCollider() = default;
  explicit BoxCollider(const BoxColliderDef& def);
  void Reflect(FieldVisitor& v) override;
  ColliderShape Shape() const override;

  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size);

private:
  Vector3 size_{1.0f};
};

}  // namespace engine
