/*
 * Small transform helpers that mostly read a whole vector, replace or add to some components and
 * write it back. The Euler helpers either add to the current angles or set x and y outright, and
 * the limited ones pass both angles through FoldAndLimit first. SetAutoRotateY instead returns a
 * looping sequence.
 */
#include "kit/tools/Extensions.h"

#include <cmath>

#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tools {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Not std::clamp: limits from the editor may come reversed, and then `min` wins.
float Limit(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// Folding comes before limiting: 350 becomes -10 and stays within -30 to 30, whereas unfolded it
// would be cut to 30.
float FoldAndLimit(float angle, float lo, float hi) {
  return Limit(Extensions::AngleBeyond360FixTo180(angle), lo, hi);
}

}  // namespace

void Extensions::SetLocalPositionX(Transform& trans, float x) {
  Vector3 p = trans.LocalPosition();
  trans.SetLocalPosition({x, p.y, p.z});
}

void Extensions::SetLocalPositionY(Transform& trans, float y) {
  Vector3 p = trans.LocalPosition();
  trans.SetLocalPosition({p.x, y, p.z});
}

void Extensions::SetLocalPositionZ(Transform& trans, float z) {
  Vector3 p = trans.LocalPosition();
  trans.SetLocalPosition({p.x, p.y, z});
}

void Extensions::ResetLocalParameter(Transform& trans) {
  trans.SetLocalPosition(engine::vec3::zero);
  trans.SetLocalRotation(engine::IdentityRotation());
  trans.SetLocalScale(engine::vec3::one);
}

engine::Sequence Extensions::SetAutoRotateY(Transform& trans, float anglePerSec) {
  // A negative rate spins the other way. A rate of zero (or one too small or not a number)
  // has no finite turn time: it gets a sequence that turns nothing, rather than a turn that
  // never ends.
  const float seconds = 360.0f / std::fabs(anglePerSec);
  // A zero rate gives infinite seconds and fails the first test; an infinite rate gives 0 seconds
  // and fails the second.
  if (!std::isfinite(seconds) || !(seconds > 0.0f)) return engine::Sequence::Create();
  Vector3 angles = trans.LocalEulerAngles();
  // The sign moves into the target, as the duration must be positive: a rate of 90 takes 360 / 90
  // = 4 seconds towards 360, and -45 takes 8 seconds towards -360.
  const float turnTo = anglePerSec > 0.0f ? 360.0f : -360.0f;
  engine::Tween turn =
      engine::tween::RotateTo(trans, {angles.x, turnTo, angles.z}, seconds, engine::RotateMode::Beyond360)
          .SetEase(engine::Ease::Linear);
  return engine::Sequence::Create().Append(turn).SetLoops(-1, engine::LoopType::Restart);
}

void Extensions::SetEulerRotateVector2(Transform& trans, const Vector2& xyVector) {
  // The zero leaves the z angle as it was, since the vector is added.
  SetEulerRotateVector3(trans, {xyVector.x, xyVector.y, 0.0f});
}

void Extensions::SetEulerRotateVector3(Transform& trans, const Vector3& xyzVector) {
  trans.SetEulerAngles(trans.EulerAngles() + xyzVector);
}

void Extensions::SetEulerWithVector2(Transform& trans, const Vector2& xyVector) {
  trans.SetEulerAngles({xyVector.x, xyVector.y, trans.EulerAngles().z});
}

void Extensions::SetEulerRotateVector2WithLimit(Transform& trans, const Vector2& xyVector, const Vector3& min,
                                                const Vector3& max) {
  Vector3 angles = trans.EulerAngles();
  // The limits apply to the sum, not to the step, so repeated calls cannot creep past them. The z
  // angle is written back without folding or limit.
  trans.SetEulerAngles({FoldAndLimit(angles.x + xyVector.x, min.x, max.x),
                        FoldAndLimit(angles.y + xyVector.y, min.y, max.y), angles.z});
}

void Extensions::SetEulerWithVector2Limit(Transform& trans, const Vector2& xyVector, const Vector3& min,
                                          const Vector3& max) {
  trans.SetEulerAngles({FoldAndLimit(xyVector.x, min.x, max.x), FoldAndLimit(xyVector.y, min.y, max.y),
                        trans.EulerAngles().z});
}

// Takes one turn off angles above 180 and leaves the rest unchanged: 270 gives 90, then -90; 90
// gives -90, then 90 again; 180 stays 180. Only one turn is removed, so 540 is the largest input
// that ends at 180 or less.
float Extensions::AngleBeyond360FixTo180(float angle) {
  float a = angle - 180.0f;
  return a > 0.0f ? a - 180.0f : a + 180.0f;
}

}  // namespace Scripts::KestGameKit::Tools
