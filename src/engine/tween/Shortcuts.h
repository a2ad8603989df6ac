#pragma once
/// The tween library's entry points: `tween::MoveTo(transform, target, 0.5f)`,
/// `Sequence::Create().Append(...)`. Every tween starts on the library's next update, runs on
/// scaled time with the OutQuad ease unless told otherwise, and ends on its own when complete.
/// Without a runtime these make nothing and answer empty handles.
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Object;
class Transform;

/// How a rotation tween to Euler angles turns: the shortest way (spherical interpolation of
/// the rotations), or along the Euler values themselves, so 0 → 720 about y turns twice.
enum class RotateMode : uint8_t { Shortest, Beyond360 };
ENGINE_ENUM(RotateMode, Shortest, Beyond360)

namespace tween {

// ---- any value ----
/// A float through a reference; the fastest kind. The float must outlive the tween (bind an
/// owner with SetTarget when it lives in an object that may be destroyed).
Tween To(float& value, float end, float duration);
/// A getter/setter pair; T is float, Vector2, Vector3, Vector4, Quaternion (shortest way) or Color.
template <class T>
Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter, const T& end,
         float duration);
/// As above, bound to the object that owns the value: when it is destroyed the tween ends
/// without callbacks. The UI, material and light shortcuts are this with their property.
template <class T>
Tween To(const Object& target, std::type_identity_t<TweenGetter<T>> getter,
         std::type_identity_t<TweenSetter<T>> setter, const T& end, float duration);
/// Only the alpha of a colour property (material, image, text colours).
Tween FadeTo(const Object& target, TweenGetter<Color> getter, TweenSetter<Color> setter, float alpha, float duration);
/// A punch of a vector property (see PunchScale).
Tween Punch(const Object& target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& punch,
            float duration, int vibrato = 10, float elasticity = 1.0f);
/// A shake of a vector property (see ShakeScale).
Tween Shake(const Object& target, TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, const Vector3& strength,
            float duration, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// ---- transforms (each is bound to its transform) ----
Tween MoveTo(Transform& transform, const Vector3& end, float duration);
Tween LocalMoveTo(Transform& transform, const Vector3& end, float duration);
/// World rotation to Euler angles in degrees.
Tween RotateTo(Transform& transform, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateTo(Transform& transform, const Quaternion& end, float duration);
Tween LocalRotateTo(Transform& transform, const Vector3& euler, float duration,
                    RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(Transform& transform, const Quaternion& end, float duration);
Tween ScaleTo(Transform& transform, const Vector3& end, float duration);
Tween ScaleTo(Transform& transform, float end, float duration);
/// The local scale swings toward scale + `punch` and back like a spring, about `vibrato`
/// times a second, overshooting the start less with lower `elasticity` (0..1); it ends
/// exactly at the start scale.
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
/// The local scale shakes randomly by up to `strength`, `vibrato` swings a second, each
/// turning up to `randomness` degrees from the opposite of the last, weaker toward the end
/// when `fadeOut`; it ends exactly at the start scale.
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
/// Jumps in `jumps` hops of height `power` (above the straight line) to the world point
/// `end`, reached exactly.
Tween JumpTo(Transform& transform, const Vector3& end, float power, int jumps, float duration);
Tween LocalJumpTo(Transform& transform, const Vector3& end, float power, int jumps, float duration);
/// Turns the world rotation to look at `towards` (+z toward it, +y toward `up`), freely or
/// about the y axis only (x and z Euler angles left as they are).
Tween LookAt(Transform& transform, const Vector3& towards, float duration,
             AxisConstraint axis = AxisConstraint::None, const Vector3& up = vec3::up);

// ---- the library ----
/// A new empty sequence (Sequence::Create).
Sequence NewSequence();
/// Kills every tween; answers how many there were.
int KillAll(bool complete = false);
/// Kills the tweens bound to `target`.
int Kill(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace engine
