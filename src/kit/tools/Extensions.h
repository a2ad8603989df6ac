#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"

namespace Scripts::KestGameKit::Tools {

/// Helpers on transforms and scene objects. Angles are Euler angles in degrees; "world
/// angles" are those of the transform's world rotation, each read back in [0, 360).
class Extensions {
public:
  Extensions() = delete;

  static void SetLocalPositionX(engine::Transform& trans, float x);
  static void SetLocalPositionY(engine::Transform& trans, float y);
  static void SetLocalPositionZ(engine::Transform& trans, float z);
  /// Local position zero, local rotation identity, local scale one.
  static void ResetLocalParameter(engine::Transform& trans);

  /// An endless spin about y: one sequence that turns the world rotation from its current
  /// angles to (local x, 360, local z) the long way round, linearly, in 360 / `anglePerSec`
  /// seconds, restarting each time it ends. A negative rate turns toward -360 instead; a
  /// rate of zero gives a sequence that turns nothing.
  static engine::Sequence SetAutoRotateY(engine::Transform& trans, float anglePerSec);
  /// Adds `xyVector` to the world x and y angles.
  static void SetEulerRotateVector2(engine::Transform& trans, const engine::Vector2& xyVector);
  static void SetEulerRotateVector3(engine::Transform& trans, const engine::Vector3& xyzVector);
  /// World x and y angles become `xyVector`; z stays.
  static void SetEulerWithVector2(engine::Transform& trans, const engine::Vector2& xyVector);
  /// As SetEulerRotateVector2, each new angle folded toward zero and then held within the x and
  /// y of `min` and `max` (their z is not used).
  static void SetEulerRotateVector2WithLimit(engine::Transform& trans, const engine::Vector2& xyVector,
                                             const engine::Vector3& min, const engine::Vector3& max);
  /// As SetEulerWithVector2, with the fold and limits of SetEulerRotateVector2WithLimit.
  static void SetEulerWithVector2Limit(engine::Transform& trans, const engine::Vector2& xyVector,
                                       const engine::Vector3& min, const engine::Vector3& max);
  /// An angle above 180 lowered by 360 once; others unchanged (190 gives -170, 540 gives 180).
  static float AngleBeyond360FixTo180(float angle);

  /// The object's component of that type, added when it has none.
  template <class T>
  static T& GetOrAddComponent(engine::SceneObject& object) {
    if (T* present = object.GetComponent<T>()) return *present;
    return object.AddComponent<T>();
  }
};

}  // namespace Scripts::KestGameKit::Tools
