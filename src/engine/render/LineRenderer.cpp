/*
 * Stores a line's points and works out where they lie in the world. Reads and writes by index are
 * range-checked, and the bounds are built from world positions, so they follow the transform when
 * points are local.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("positions", positions_);
  v.Field("useWorldSpace", useWorldSpace_);
  v.Field("loop", loop_);
  v.Field("dotted", dotted_);
  v.Field("startWidth", startWidth_);
  v.Field("endWidth", endWidth_);
  v.Field("startColor", startColor_);
  v.Field("endColor", endColor_);
}

// Clamped before the cast, since -1 as size_t would ask for an enormous vector.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0)), vec3::zero); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return vec3::zero;
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("LineRenderer on '" + Name() + "': no point " + std::to_string(index) + " among " +
               std::to_string(PositionCount()));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // In local space a bad index gives the transformed origin, not the world origin.
  return useWorldSpace_ ? p : GetTransform().TransformPoint(p);
}

Bounds LineRenderer::GetBounds() const {
  if (positions_.empty()) return EmptyBounds();
  // Starts at the first point so the world origin isn't drawn into the box.
  Bounds box{WorldPosition(0), Vector3(0.0f)};
  for (int i = 1; i < PositionCount(); ++i) box.Encapsulate(WorldPosition(i));
  // Added after the transform, so object scale leaves it alone: widths 0.1 and 0.3 add 0.15 per
  // axis.
  box.extents += Vector3(std::max(startWidth_, endWidth_) * 0.5f);
  return box;
}

}  // namespace engine
