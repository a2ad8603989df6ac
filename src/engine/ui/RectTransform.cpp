/*
 * Computes a UI element's screen rectangle from its anchors, pivot, size and offset. ScreenRect
 * asks for the parent's rectangle first, which recurses upwards until a root canvas or a parent
 * without a RectTransform yields the full screen. Nothing is cached, so a change to an ancestor
 * shows in the next call, at the cost of a walk up the tree each time.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

void RectTransform::Reflect(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Op("SetSizeDelta", this, &RectTransform::SetSizeDeltaXY);
  v.Op("SetAnchoredPosition", this, &RectTransform::SetAnchoredPositionXY);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

Rect RectTransform::FullScreenRect() {
  return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

bool RectTransform::IsCanvasRoot() const {
  const Canvas* canvas = GetComponent<Canvas>();
  return canvas && canvas->IsRootCanvas();
}

Rect RectTransform::ParentScreenRect() const {
  const SceneObject* parent = GameObject().Parent();
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return parentRect ? parentRect->ScreenRect() : FullScreenRect();
}

// With a parent from 0 to 400, anchors 0 and 1, sizeDelta -20 and a centred pivot, the size is
// 380, the pivot lands at 200 and the left edge at 10.
Rect RectTransform::ScreenRect() const {
  if (IsCanvasRoot()) return FullScreenRect();
  Rect parent = ParentScreenRect();
  Vector2 anchorLow = parent.Min() + anchorMin_ * parent.Size();
  Vector2 anchorHigh = parent.Min() + anchorMax_ * parent.Size();
  Vector2 size = anchorHigh - anchorLow + sizeDelta_;
  Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  Vector2 min = pivotAt - pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ScreenPivot() const {
  Rect r = ScreenRect();
  return r.Min() + pivot_ * r.Size();
}

// Anchors at 0.25 and 0.75 of a 400 wide parent span 200, so asking for 150 stores -50. The pivot
// stays put and the element grows or shrinks around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  float span = (anchorMax_[i] - anchorMin_[i]) * ParentScreenRect().Size()[i];
  sizeDelta_[i] = size - span;
}

void RectTransform::PlaceAt(const Rect& screenRect) {
  Rect parent = ParentScreenRect();
  anchorMin_ = anchorMax_ = Vector2(0.0f);
  sizeDelta_ = screenRect.Size();
  // Offsets count from the parent's corner now that both anchors are 0: left edge 100, width 50,
  // pivot 0.5 and parent corner 20 give 100 + 25 - 20 = 105.
  anchoredPosition_ = screenRect.Min() + pivot_ * screenRect.Size() - parent.Min();
}

}  // namespace engine
