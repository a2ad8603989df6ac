#pragma once
#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned box given by its centre and half-size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  /// Closed test: boxes that only touch on a face, edge or corner intersect.
  bool Intersects(const Bounds& other) const;
  bool Contains(const Vector3& point) const;
  /// Grows the box to hold `point`.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  /// The world box that holds this local box after `matrix` (its eight corners).
  Bounds Transformed(const glm::mat4& matrix) const;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(SafeNormalize(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
