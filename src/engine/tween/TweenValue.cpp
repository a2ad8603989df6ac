/*
 * Turns a tween's loop progress into a value for fades, punches, shakes, jumps and look-at turns.
 * Each Apply shapes linear progress with the ease, works out the value from state captured at the
 * start, and hands it to a setter or the transform, so calls need not come in time order, but
 * Capture must come first. Punch and Shake do their work up front: they build the list of offsets
 * and segment ends that KeyframeTween::Apply later only looks up.
 */
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/core/Transform.h"

namespace engine {

template <>
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float k) {
  // A quaternion and its negation are the same rotation; flipping one when the dot product is
  // negative picks the shorter arc.
  Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
  // Eases that dip below 0 hold the start here, while k above 1 still runs past the end.
  if (k <= 0.0f) return a;
  if (k == 1.0f) return b;
  return glm::normalize(glm::slerp(a, end, k));
}

void AlphaTween::Apply(float t, Ease ease) {
  Color c = get_();
  c.a = start_ + (end_ - start_) * EaseValue(ease, t);
  set_(c);
}

// ---------------------------------------------------------------- key frames

void KeyframeTween::Apply(float t, Ease ease) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Finds the first segment ending at or after t. With ends 1/6, 1/2 and 1, t = 0.75 gives i = 2,
  // begin 0.5 and local 0.5.
  size_t i = 0;
  while (i + 1 < ends_.size() && t > ends_[i]) ++i;
  float begin = i == 0 ? 0.0f : ends_[i - 1];
  float length = ends_[i] - begin;
  // A segment without length counts as finished, which avoids dividing by zero.
  float local = length > 0.0f ? std::clamp((t - begin) / length, 0.0f, 1.0f) : 1.0f;
  Vector3 from = i == 0 ? Vector3(0.0f) : offsets_[i - 1];
  // The last offset is taken as stored, so neither rounding nor the ease can leave a residue at
  // the end.
  Vector3 offset = i + 1 == offsets_.size() && local >= 1.0f ? offsets_[i] : TweenLerp(from, offsets_[i], EaseValue(ease, local));
  set_(start_ + offset);
}

namespace {

// Segment lengths proportional to 1, 2, 3 ... (the swings slow down) or all equal, as
// cumulative fractions of the whole.
std::vector<float> SegmentEnds(int count, bool slowing) {
  // Four slowing segments sum to 10 and end at 0.1, 0.3, 0.6 and 1. The count must be at least 1
  // for back() below.
  std::vector<float> ends(static_cast<size_t>(count));
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += slowing ? static_cast<float>(i + 1) : 1.0f;
  float at = 0.0f;
  for (int i = 0; i < count; ++i) {
    at += (slowing ? static_cast<float>(i + 1) : 1.0f) / sum;
    ends[static_cast<size_t>(i)] = at;
  }
  // The running sum may miss 1 by rounding.
  ends.back() = 1.0f;
  return ends;
}

// Bounded before the conversion: a very long (or NaN) duration has no int, and would ask for
// a key frame list no memory holds. Ten thousand swings is beyond anything visible.
int SwingCount(int vibrato, float duration) {
  constexpr float kMaxSwings = 10000.0f;
  const float swings = static_cast<float>(vibrato) * duration;
  // NaN fails the comparison and gives 2, the least that allows one swing out and one back.
  return swings > 2.0f ? static_cast<int>(std::min(swings, kMaxSwings)) : 2;
}

}  // namespace

KeyframeTween KeyframeTween::Punch(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& punch,
                                   float duration, int vibrato, float elasticity) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  int count = SwingCount(vibrato, duration);
  float strength = glm::length(punch);
  float decay = strength / static_cast<float>(count);
  std::vector<Vector3> offsets(static_cast<size_t>(count), Vector3(0.0f));
  // Stops one short so the last offset stays zero. A punch of length 1 with count 4 and elasticity
  // 0.5 gives lengths 1, 0.375 (reversed), 0.5 and 0.
  for (int i = 0; i + 1 < count; ++i) {
    if (i == 0) {
      offsets[0] = punch;
    } else if (i % 2 == 1) {
      offsets[static_cast<size_t>(i)] = -ClampMagnitude(punch, strength * elasticity);
    } else {
      offsets[static_cast<size_t>(i)] = ClampMagnitude(punch, strength);
    }
    strength -= decay;
  }
  return KeyframeTween(std::move(get), std::move(set), std::move(offsets), SegmentEnds(count, true));
}

KeyframeTween KeyframeTween::Shake(TweenGetter<Vector3> get, TweenSetter<Vector3> set, const Vector3& strength,
                                   float duration, int vibrato, float randomness, bool fadeOut) {
  int count = SwingCount(vibrato, duration);
  std::vector<Vector3> offsets(static_cast<size_t>(count), Vector3(0.0f));
  // The random draws happen here, once, so repeated loops of one tween follow the same path.
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i + 1 < count; ++i) {
    // Each swing heads roughly opposite the last one, turned by up to `randomness` degrees,
    // also out of the x-y plane, and weakens toward the end when fading out.
    if (i > 0) angle = angle - 180.0f + Random::Range(-randomness, randomness);
    Quaternion tilt = AngleAxis(Random::Range(-randomness, randomness), vec3::up);
    Vector3 direction = tilt * Vector3(std::cos(angle * kDegToRad), std::sin(angle * kDegToRad), 0.0f);
    // With count 4 the fade runs 1, 0.75, 0.5, and the last offset is left at zero.
    float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
    offsets[static_cast<size_t>(i)] = direction * strength * fade;
  }
  return KeyframeTween(std::move(get), std::move(set), std::move(offsets), SegmentEnds(count, fadeOut));
}

// ---------------------------------------------------------------- jump

void JumpTween::Apply(float t, Ease ease) {
  float k = EaseValue(ease, t);
  Vector3 p = TweenLerp(start_, end_, k);
  if (k > 0.0f && k < 1.0f) {
    // The fraction of k times jumps is the place within the current jump: with two jumps, k = 0.25
    // gives s = 0.5, where 4s(1 - s) peaks at 1.
    float s = k * static_cast<float>(jumps_);
    s -= std::floor(s);
    p.y += power_ * 4.0f * s * (1.0f - s);
  }
  set_(t >= 1.0f ? end_ : p);
}

// ---------------------------------------------------------------- look at

void LookAtTween::Capture() {
  start_ = transform_->Rotation();
  Vector3 direction = towards_ - transform_->Position();
  // A target at the transform's own position gives no direction, so the rotation is kept.
  Quaternion look = direction == vec3::zero ? start_ : LookRotation(direction, up_);
  end_ = look;
  startEuler_ = RotationToEuler(start_);
  turnY_ = DeltaAngle(startEuler_.y, RotationToEuler(look).y);
}

void LookAtTween::Apply(float t, Ease ease) {
  float k = EaseValue(ease, t);
  if (axis_ == AxisConstraint::Y) {
    // Built from captured angles, not the current ones, so repeated calls don't accumulate: start
    // y 30 and turn 40 give 50 at k = 0.5.
    transform_->SetEulerAngles({startEuler_.x, startEuler_.y + turnY_ * k, startEuler_.z});
  } else {
    transform_->SetRotation(TweenLerp(start_, end_, k));
  }
}

}  // namespace engine
