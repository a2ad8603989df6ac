#include "kit/fight/AimDotLine.h"

#include <glm/geometric.hpp>

namespace Scripts::KestGameKit::Lobline {

using engine::Vector3;

namespace {

// Closer than this the direction from tip to start is too unsteady to turn the arrow by.
constexpr float kMinArrowDistanceSquared = 0.01f;

}  // namespace

void AimDotLine::Reflect(engine::FieldVisitor& v) {
  v.Field("collisionLayer", collisionLayer);
  v.Field("bindPoint", bindPoint);
  v.Field("bindArrow", bindArrow);
  v.Field("lineRenderer", lineRenderer);
  v.Field("mtrans", mtrans);
}

engine::LineRenderer* AimDotLine::MLine() {
  if (!lineRenderer) lineRenderer.Reset(GetComponent<engine::LineRenderer>());
  return lineRenderer.Get();
}

engine::Transform& AimDotLine::MTrans() {
  if (!mtrans) mtrans.Reset(&GetTransform());
  return *mtrans;
}

void AimDotLine::UpdateLineRender(const Vector3& start, const Vector3& end) {
  if (engine::LineRenderer* line = MLine()) {
    // The points are kept in the line object's space, so the line follows its object.
    line->SetUseWorldSpace(false);
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, MTrans().InverseTransformPoint(start));
    line->SetPosition(1, MTrans().InverseTransformPoint(end));
  }
  if (bindArrow) PlaceArrow(start, end);
}

void AimDotLine::PlaceArrow(const Vector3& start, const Vector3& end) {
  bindArrow->SetPosition(end);
  const Vector3 back = start - end;
  if (glm::dot(back, back) > kMinArrowDistanceSquared) bindArrow->SetRotation(engine::LookRotation(back));
}

}  // namespace Scripts::KestGameKit::Lobline
