#pragma once
/// Vector, quaternion and colour types of the engine, on GLM, with the engine's
/// conventions: Euler angles in degrees applied z, then x, then y; look rotations put +z
/// forward and +y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace vec3

/// The identity rotation.
inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quaternion EulerToRotation(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 RotationToEuler(const Quaternion& rotation);
/// A rotation of `degrees` about `axis` (right-hand rule on the engine's axes: +90° about
/// +x carries +y onto +z).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// The rotation that puts +z along `forward` and +y as close to `up` as it can.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
/// Shortest-path spherical interpolation of rotations, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

/// Spherical interpolation of vectors: direction and length are interpolated apart.
Vector3 SlerpVector(const Vector3& a, const Vector3& b, float t);
/// Angle in degrees between two vectors (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);
/// Signed angle in degrees from `a` to `b` about `axis`.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
/// Moves `current` toward `target` by at most `maxDistance`.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// `v` with its length clamped to `maxLength`.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
/// `v` normalised, or zero when it is too short to have a direction.
Vector3 SafeNormalize(const Vector3& v);
Vector2 SafeNormalize(const Vector2& v);
/// Projection of `v` onto the plane with the given normal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float v);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Angle interpolation along the shortest way.
float LerpAngle(float a, float b, float t);
/// a modulo b, always in [0, b).
float Repeat(float t, float length);
/// Ping-pong of t between 0 and length.
float PingPong(float t, float length);
bool Approximately(float a, float b);

/// A linear RGBA colour with components in [0, 1].
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

  friend bool operator==(const Color&, const Color&) = default;
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
};

Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);
/// Parses "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black, yellow,
/// cyan, magenta, grey/gray, orange, clear); false when the text is neither.
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
