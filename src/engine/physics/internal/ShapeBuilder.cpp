#include "engine/physics/internal/ShapeBuilder.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/internal/BulletMath.h"

namespace engine::bullet {
namespace {

// Bullet's shapes misbehave at zero size; anything thinner than this is taken as this thin.
constexpr float kMinimumExtent = 1e-4f;

BuiltShape Box(const ColliderShape& s, const Vector3& scale) {
  Vector3 half = glm::max(glm::abs(s.size) * scale * 0.5f, Vector3(kMinimumExtent));
  return {std::make_unique<btBoxShape>(ToBt(half)), 8.0f * half.x * half.y * half.z};
}

float SphereVolume(float r) { return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r; }

BuiltShape Sphere(const ColliderShape& s, const Vector3& scale) {
  float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinimumExtent);
  return {std::make_unique<btSphereShape>(r), SphereVolume(r)};
}

BuiltShape Capsule(const ColliderShape& s, const Vector3& scale) {
  float r = std::max(std::abs(s.radius) * std::max(scale.x, scale.z), kMinimumExtent);
  float cylinder = std::max(std::abs(s.height) * scale.y - 2.0f * r, 0.0f);
  float volume = std::numbers::pi_v<float> * r * r * cylinder + SphereVolume(r);
  return {std::make_unique<btCapsuleShape>(r, cylinder), volume};
}

// Endless, so it has no volume to share a body's mass by; it never joins a body anyway.
BuiltShape Plane() { return {std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f), 0.0f}; }

}  // namespace

BuiltShape BuildShape(const ColliderShape& shape, const Vector3& scale) {
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return Box(shape, scale);
    case ColliderShape::Kind::Sphere:
      return Sphere(shape, scale);
    case ColliderShape::Kind::Capsule:
      return Capsule(shape, scale);
    case ColliderShape::Kind::Plane:
      return Plane();
  }
  return Box(shape, scale);
}

}  // namespace engine::bullet
