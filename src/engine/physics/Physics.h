#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// What a ray met: the point and surface normal in world space, the distance along the ray,
/// and the collider (with the body it belongs to, when it has one).
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
  Ref<RigidBody> rigidBody;

  /// The hit collider's object, or null once it is gone.
  SceneObject* GameObject() const;
};

/// The physics services of the running world: ray casts, the layer collision matrix and
/// gravity. The matrix and gravity are shared state that returns to its defaults (every
/// layer meets every layer; gravity (0, -9.81, 0)) when the runtime is torn down.
class Physics {
public:
  static constexpr LayerMask kAllLayers{0xFFFFFFFFu};
  /// Every layer except "Ignore Raycast" (2): the mask ray casts use unless told otherwise.
  static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
  /// How far an unbounded ray reaches; single-precision hit points lose accuracy beyond it.
  static constexpr float kMaxRayDistance = 10000.0f;
  static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

  // ---- ray casts (triggers are hit too) ----
  /// The nearest collider on a layer of `mask` within `maxDistance` along the ray; false
  /// (and `hit` untouched) when there is none. A collider the ray starts inside is not hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnbounded,
                      LayerMask mask = kDefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kUnbounded, LayerMask mask = kDefaultRaycastLayers);
  /// Every collider the ray meets, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnbounded,
                                            LayerMask mask = kDefaultRaycastLayers);

  // ---- layers ----
  /// Stops (or, with `ignore` false, restores) contacts between colliders on layers a and b.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// True when colliders on layers a and b touch; a layer outside 0..31 meets everything.
  static bool LayersCollide(int a, int b);
  /// Names layers from the project settings: entry i names layer i; empty entries and
  /// entries past the 32nd leave layers as they are.
  static void SetLayerNames(std::span<const std::string> names);

  // ---- world ----
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);

  /// Counts changes of the collision matrix; the world re-filters its pairs when it moves.
  static uint64_t MatrixRevision();
};

}  // namespace engine
