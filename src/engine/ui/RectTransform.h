#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The rectangle of a UI element, placed in its parent's rectangle by anchors, pivot, size
/// and anchored position. It sits next to the object's `Transform`, which it does not move:
/// the screen rectangle comes from this anchor model alone (the transform's scale and
/// rotation are for drawing).
///
/// The anchors are fractions of the parent's rectangle; where they coincide the element has
/// the size `sizeDelta`, where they are apart `sizeDelta` is added to the span between
/// them. The pivot is a fraction of the element's own rectangle; `anchoredPosition` is the
/// pivot's offset from the anchor point the pivot picks between the two anchors. The
/// rectangle of a root canvas's object is the whole screen, and so is the parent rectangle of
/// an element whose parent has no RectTransform.
///
/// A RectTransform left at its defaults fills its parent, so content names only what differs
/// (a panel needs nothing, a fixed-size button collapses its anchors and gives a size).
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)

public:
  enum class Axis { Horizontal, Vertical };

  void Reflect(FieldVisitor& v) override;

  const Vector2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& a) { anchorMin_ = a; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& a) { anchorMax_ = a; }
  void SetAnchors(const Vector2& min, const Vector2& max);
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& p) { pivot_ = p; }
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& p) { anchoredPosition_ = p; }

  /// The element's rectangle in screen pixels.
  Rect ScreenRect() const;
  /// The rectangle this element is anchored in.
  Rect ParentScreenRect() const;
  /// The element's rectangle relative to its pivot (the pivot is the origin).
  Rect LocalRect() const;
  Vector2 Size() const { return ScreenRect().Size(); }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  /// The pivot in screen pixels.
  Vector2 ScreenPivot() const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const { return ScreenRect().Contains(screenPoint); }

  /// The whole screen (`Screen`'s size): the rectangle of every root canvas.
  static Rect FullScreenRect();

  /// Makes the element `size` long along `axis` without moving its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Collapses the anchors onto the parent's bottom-left corner and puts the element exactly
  /// on `screenRect` (pivot and size kept in step), as layouts place their children.
  void PlaceAt(const Rect& screenRect);

private:
  bool IsCanvasRoot() const;
  // Forms of the setters that can be called by name (operations take plain numbers).
  void SetSizeDeltaXY(float x, float y) { sizeDelta_ = {x, y}; }
  void SetAnchoredPositionXY(float x, float y) { anchoredPosition_ = {x, y}; }

  Vector2 anchorMin_{0.0f, 0.0f};
  Vector2 anchorMax_{1.0f, 1.0f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{0.0f, 0.0f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
};

}  // namespace engine
