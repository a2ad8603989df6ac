#pragma once
#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned rectangle: the corner with the smallest coordinates and the size. In
/// screen space that corner is the bottom left.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Half-open on both axes, so rectangles that share an edge never both contain a point.
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend bool operator==(const Rect&, const Rect&) = default;

  void Reflect(FieldVisitor& v) {
    v.Field("x", x);
    v.Field("y", y);
    v.Field("width", width);
    v.Field("height", height);
  }
};

}  // namespace engine
