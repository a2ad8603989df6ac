#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

/// Space kept free inside a layout's rectangle, in pixels.
struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  void Reflect(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

/// Places the active children that have a RectTransform in a row, left to right in child
/// order, inside the padded rectangle, `spacing` apart. Children keep their own sizes unless
/// the layout controls them; the row as a whole, and each child across the row's height,
/// sits where `childAlignment` says. With `childForceExpandWidth` the free width is shared
/// out as equal slots, one per child, so children stand evenly spread.
///
/// It places its children when enabled, on `Rebuild()`, and after a frame's updates in which
/// anything it places by changed (its own rectangle or settings, its children, their
/// rectangles or whether they are shown), so children added, shown, hidden or moved during a
/// frame stand in place before it is drawn, and a frame where nothing changed costs no layout.
class HorizontalLayout final : public Behaviour {
  ENGINE_COMPONENT(HorizontalLayout)

public:
  void Reflect(FieldVisitor& v) override;

  const engine::Padding& GetPadding() const { return padding_; }
  void SetPadding(const engine::Padding& padding) { padding_ = padding; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  Alignment ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }
  bool ChildControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool control) { childControlWidth_ = control; }
  bool ChildControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool control) { childControlHeight_ = control; }
  bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool expand) { childForceExpandWidth_ = expand; }

  /// Places the children now.
  void Rebuild();

  void OnEnable() override { Rebuild(); }
  void OnLateUpdate() override;

private:
  std::vector<RectTransform*> LaidOutChildren() const;
  void Place();
  /// Everything the placement depends on and sets, as numbers, into `out`.
  void Fingerprint(std::vector<float>& out) const;

  engine::Padding padding_;
  float spacing_ = 0.0f;
  Alignment childAlignment_ = Alignment::UpperLeft;
  bool childControlWidth_ = false;
  bool childControlHeight_ = false;
  bool childForceExpandWidth_ = false;
  // What the last placement saw and left; a frame that finds the same needs none.
  std::vector<float> placed_;
  std::vector<float> scratch_;
};

}  // namespace engine
