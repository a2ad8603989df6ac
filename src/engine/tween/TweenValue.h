#pragma once
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class Transform;

template <class T>
using TweenGetter = InlineFunction<T()>;
template <class T>
using TweenSetter = InlineFunction<void(T)>;

/// Which axes a look-at turns about.
enum class AxisConstraint : uint8_t { None, Y };
ENGINE_ENUM(AxisConstraint, None, Y)

/// What a tween animates, kept inside its pooled slot. The manager owns the timing; a value
/// reads its start when the tween starts and is told the loop's progress on every change.
class TweenValue {
public:
  virtual ~TweenValue() = default;
  /// Reads the start value (once, when the tween starts playing).
  virtual void Capture() = 0;
  /// Sets the value for linear progress `t` in [0, 1] of one loop, shaped by `ease`.
  virtual void Apply(float t, Ease ease) = 0;
};

/// Interpolation of each type a getter/setter tween can animate.
template <class T>
inline T TweenLerp(const T& a, const T& b, float k) {
  return a + (b - a) * k;
}
template <>
inline Color TweenLerp(const Color& a, const Color& b, float k) {
  return LerpUnclamped(a, b, k);
}
/// Rotations take the shortest way (spherical interpolation); eases that overshoot go past.
template <>
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float k);

/// A getter/setter pair from its start value to `end`.
template <class T>
class ValueTween final : public TweenValue {
public:
  ValueTween(TweenGetter<T> get, TweenSetter<T> set, const T& end)
      : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}
  void Capture() override { start_ = get_(); }
  void Apply(float t, Ease ease) override {
    float k = EaseValue(ease, t);
    // The ends are set exactly, not as start + (end - start).
    set_(k == 1.0f ? end_ : k == 0.0f ? start_ : TweenLerp(start_, end_, k));
  }

private:
  TweenGetter<T> get_;
  TweenSetter<T> set_;
  T start_;
  T end_;
};

/// Only the alpha of a colour; the other channels are read anew on every change, so
/// another tween may animate them meanwhile.
class AlphaTween final : public TweenValue {
public:
  AlphaTween(TweenGetter<Color> get, TweenSetter<Color> set, float end)
      : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}
  void Capture() override { start_ = get_().a; }
  void Apply(float t, Ease ease) override;

private:
  TweenGetter<Color> get_;
  TweenSetter<Color> set_;
  float start_;
  float end_;
};

/// Offsets from the start value through a list of key points, each segment eased on its own;
/// the last point is zero offset, so punches and shakes end exactly where they began.
class KeyframeTween final : public TweenValue {
public:
  KeyframeTween(TweenGetter<Vector3> get, TweenSetter<Vector3> set, std::vector<Vector3> offsets,
                std::vector<float> segmentEnds)
      : get_(std::move(get)), set_(std::move(set)), offsets_(std::move(offsets)), ends_(std::move(segmentEnds)) {}
  void Capture() override { start_ = get_(); }
  void Apply(float t, Ease ease) override;

  /// The key points of a punch toward `punch` and back, swinging past the start less with
  /// lower `elasticity` (0..1); about `vibrato` swings per second.
  static KeyframeTween Punch(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& punch, float duration,
                             int vibrato, float elasticity);
  /// Random key points around the start within `strength` per axis; `randomness` (0..180
  /// degrees) is how far each swing may turn from the opposite of the last one.
  static KeyframeTween Shake(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& strength,
                             float duration, int vibrato, float randomness, bool fadeOut);

private:
  TweenGetter<Vector3> get_;
  TweenSetter<Vector3> set_;
  Vector3 start_{0.0f};
  std::vector<Vector3> offsets_;
  std::vector<float> ends_;  // cumulative end of each segment, as a fraction of the loop
};

/// Straight from the start to `end` in x and z (and along the line in y) while the height
/// above that line follows one parabola per jump, peaking at `power`.
class JumpTween final : public TweenValue {
public:
  JumpTween(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& end, float power, int jumps)
      : get_(std::move(get)), set_(std::move(set)), end_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}
  void Capture() override { start_ = get_(); }
  void Apply(float t, Ease ease) override;

private:
  TweenGetter<Vector3> get_;
  TweenSetter<Vector3> set_;
  Vector3 start_{0.0f};
  Vector3 end_;
  float power_;
  int jumps_;
};

/// Turns a transform's world rotation to look at a point (read when the tween starts): the
/// shortest way, or about the world y axis only, leaving the x and z Euler angles as they are.
class LookAtTween final : public TweenValue {
public:
  LookAtTween(Transform& transform, const Vector3& towards, AxisConstraint axis, const Vector3& up)
      : transform_(&transform), towards_(towards), up_(up), axis_(axis) {}
  void Capture() override;
  void Apply(float t, Ease ease) override;

private:
  Transform* transform_;  // the tween is bound to the transform's life, so it is alive here
  Vector3 towards_;
  Vector3 up_;
  AxisConstraint axis_;
  Quaternion start_ = IdentityRotation();
  Quaternion end_ = IdentityRotation();
  Vector3 startEuler_{0.0f};
  float turnY_ = 0.0f;
};

}  // namespace engine
