/*
 * Combines an element's own settings with its opacity groups, to give the colour to draw and to
 * decide whether it takes the pointer.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
  v.Field("tintColor", tintColor_);
  v.Op("SetAlpha", this, &Graphic::SetAlpha);
  v.Op("SetRaycastTarget", this, &Graphic::SetRaycastTarget);
}

engine::Color Graphic::DrawColor() const {
  engine::Color c = color_ * tintColor_;
  // The groups scale only the alpha: a factor of 0.5 turns 0.8 into 0.4.
  c.a *= OpacityGroup::AlphaAt(GameObject());
  return c;
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Canvas::RootCanvasOf(GameObject()); }

bool Graphic::TakesPointerAt(const Vector2& screenPoint) const {
  if (!raycastTarget_ || !IsActiveAndEnabled()) return false;
  const RectTransform* rect = GetRectTransform();
  // An element without a RectTransform is never hit.
  return rect && rect->ContainsScreenPoint(screenPoint) && OpacityGroup::BlocksRaycastsAt(GameObject());
}

}  // namespace engine
