/*
 * Rotation, vector, scalar and colour helpers that give degenerate input a defined answer.
 * SafeNormalize returns exact zero for very short vectors, and AngleAxis and LookRotation test for
 * that zero to fall back to the identity. The two Euler conversions share one turn order and must
 * change together. RotateTowards rests on Angle and Slerp, and the angle helpers on Repeat.
 * Callers pass and receive angles in degrees; radians stay inside.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
  if (d < 0.0f) d += 360.0f;
  // fmod of a value just below 360 after rounding can land on 360 itself.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = SafeNormalize(axis);
  if (n == vec3::zero) return IdentityRotation();
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quaternion EulerToRotation(const Vector3& degrees) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) * AngleAxis(degrees.z, vec3::forward);
}

Vector3 RotationToEuler(const Quaternion& rotation) {
  // With R = Ry * Rx * Rz, row 1 column 2 is -sin(x); glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the entry slightly past 1, where asin would return NaN.
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Near x = ±90° the entries read below shrink toward zero and no longer give usable angles.
  if (std::abs(sinX) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = SafeNormalize(forward);
  if (f == vec3::zero) return IdentityRotation();
  Vector3 u = SafeNormalize(up);
  // A parallel up would make the cross product below zero, which cannot be normalised.
  if (u == vec3::zero || std::abs(glm::dot(f, u)) > 1.0f - kEpsilon) {
    // Up parallel to forward: pick any up that is not.
    u = std::abs(f.y) < 0.99f ? vec3::up : vec3::forward;
  }
  // Up cross forward gives right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). It needs normalising because
  // up may lean toward forward; trueUp does not, being the product of two perpendicular unit
  // vectors.
  Vector3 r = glm::normalize(glm::cross(u, f));
  Vector3 trueUp = glm::cross(f, r);
  glm::mat3 basis(r, trueUp, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation, so flipping the end when the dot is negative takes the shorter
  // way round.
  Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::slerp(a, end, t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as equal, and the cap at 1 keeps acos in its domain.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Differences under about 0.16° are reported as exactly 0, which RotateTowards relies on to
  // finish.
  return d > 1.0f - kEpsilon ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Snaps to the target and keeps the division below away from zero.
  if (angle == 0.0f) return to;
  // With 90° to go and a step of 30°, t is 1/3. A negative step gives a negative t, which Slerp
  // clamps to 0, so the rotation stays at `from`.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 SlerpVector(const Vector3& a, const Vector3& b, float t) {
  t = Clamp01(t);
  float lenA = glm::length(a);
  float lenB = glm::length(b);
  float len = Lerp(lenA, lenB, t);
  // A vector this short has no reliable direction, so blend in a straight line.
  if (lenA < kEpsilon || lenB < kEpsilon) return a + (b - a) * t;
  Vector3 da = a / lenA;
  Vector3 db = b / lenB;
  float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
  float angle = std::acos(cosAngle);
  // Nearly equal directions leave no usable cross product for an axis; a normalised straight blend
  // is close enough to the arc.
  if (angle < kEpsilon) return glm::normalize(da + (db - da) * t) * len;
  Vector3 axis = glm::cross(da, db);
  if (glm::length(axis) < kEpsilon) {
    // Opposite directions: turn about any axis at right angles to them.
    axis = std::abs(da.x) < 0.9f ? glm::cross(da, vec3::right) : glm::cross(da, vec3::up);
  }
  Quaternion turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * da) * len;
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // An angle to a zero vector is taken as 0.
  if (denom < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  float unsignedAngle = Angle(a, b);
  // From +x to +y is +90° about +z and -90° about -z. A dot of exactly zero counts as positive, so
  // opposite vectors give +180°.
  float sign = glm::dot(axis, glm::cross(a, b)) < 0.0f ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  // Returning the target itself prevents overshoot and lets callers compare for arrival. A
  // negative maxDistance moves away from the target.
  if (dist <= maxDistance || dist < kEpsilon) return target;
  return current + delta / dist * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

Vector3 SafeNormalize(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : vec3::zero;
}

Vector2 SafeNormalize(const Vector2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector2(0.0f);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  float sq = glm::dot(planeNormal, planeNormal);
  if (sq < 1e-15f) return v;
  // Dividing by the squared length means the normal need not be a unit vector: (1, 2, 3) against
  // (0, 2, 0) loses (0, 2, 0) * 4/4 and leaves (1, 0, 3).
  return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works with a above b: from 10 to 0, the value 8 gives -2 / -10 = 0.2. An empty range gives
// 0.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Repeat(float t, float length) {
  // floor rounds downward, so negatives wrap as well: t = -1 with length 3 gives -1 + 3 = 2. The
  // length must be positive.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the second half of a double-length cycle back: t = 4 with length 3 gives 3 - |4 - 3| =
  // 2.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the short way round, with results above -180 and up to 180: 350 to 10 gives 20, 10 to
  // 350 gives 340 - 360 = -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000, and never falls below 0.000008, so
  // numbers near zero can still match.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Accepts # with six or eight hex digits, or a listed name in any letter case. On failure `out` is
// left untouched.
bool ParseColor(std::string_view text, Color& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (!text.empty() && text[0] == '#') {
    std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits.size(); i += 2) {
      int hi = hex(digits[i]);
      int lo = hex(digits[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make one channel: 80 is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
      parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  std::string name(text);
  // The table holds lower-case names, and the comparison below is exact.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  struct Named { const char* name; Color color; };
  static const Named kNames[] = {
      {"red", Color::Red()},       {"green", Color::Green()},   {"blue", Color::Blue()},
      {"white", Color::White()},   {"black", Color::Black()},   {"yellow", Color::Yellow()},
      {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}}, {"clear", Color::Clear()},
  };
  for (const auto& n : kNames) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

}  // namespace engine
