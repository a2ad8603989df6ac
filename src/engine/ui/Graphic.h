#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;
class RectTransform;

/// A drawn UI element (image, raw image, text label): its colour, and whether it takes
/// pointer rays. It draws (and can be hit) only inside a canvas, on an object with a
/// RectTransform, while it is enabled and its object active.
class Graphic : public Behaviour {
public:
  void Reflect(FieldVisitor& v) override;

  const engine::Color& Color() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  /// The colour a button's tint lays over the element's own; white when none does.
  const engine::Color& TintColor() const { return tintColor_; }
  void SetTintColor(const engine::Color& tint) { tintColor_ = tint; }
  /// The colour to draw with: own colour, times the tint, with the alpha of the enclosing
  /// opacity groups.
  engine::Color DrawColor() const;

  RectTransform* GetRectTransform() const;
  /// The root canvas this element draws on, or null.
  Canvas* GetCanvas() const;
  /// True when the pointer at `screenPoint` lands on this element: active, enabled, a ray
  /// target, inside its rectangle, and not in a group that lets rays through.
  bool TakesPointerAt(const Vector2& screenPoint) const;

protected:
  /// Text labels do not take the pointer unless asked; images do.
  explicit Graphic(bool raycastTargetByDefault = true) : raycastTarget_(raycastTargetByDefault) {}

private:
  engine::Color color_ = engine::Color::White();
  bool raycastTarget_;
  engine::Color tintColor_ = engine::Color::White();
};

}  // namespace engine
