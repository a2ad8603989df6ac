/*
 * Tests and grows boxes through their min and max corners, converting back to centre and half-size
 * after each change.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

namespace engine {

bool Bounds::Intersects(const Bounds& other) const {
  Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  Vector3 lo = glm::min(Min(), point);
  Vector3 hi = glm::max(Max(), point);
  *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough: a box that holds both holds everything between them.
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  Vector3 lo = Min(), hi = Max();
  Vector3 first = Vector3(matrix * Vector4(lo, 1.0f));
  // Starts from a real corner, since an empty default box would pull the origin into the result.
  Bounds out{first, Vector3(0.0f)};
  for (int i = 1; i < 8; ++i) {
    // The bits of i choose the corner: 5 is binary 101, giving hi.x, lo.y, hi.z.
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(Vector3(matrix * Vector4(corner, 1.0f)));
  }
  return out;
}

}  // namespace engine
