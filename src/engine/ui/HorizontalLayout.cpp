/*
 * Lays an object's active RectTransform children out in a row inside its padded rectangle.
 * OnLateUpdate gathers the layout's inputs and the children's anchor data into scratch_ and
 * compares them with placed_; a difference leads to Rebuild, which places the children and records
 * the new state. The setters only store values, so their effect waits for the next late update or
 * an explicit Rebuild.
 */
#include "engine/ui/HorizontalLayout.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayout::Reflect(FieldVisitor& v) {
  v.Field("padding", padding_);
  v.Field("spacing", spacing_);
  v.Field("childAlignment", childAlignment_);
  v.Field("childControlWidth", childControlWidth_);
  v.Field("childControlHeight", childControlHeight_);
  v.Field("childForceExpandWidth", childForceExpandWidth_);
  v.Op("Rebuild", this, &HorizontalLayout::Rebuild);
}

std::vector<RectTransform*> HorizontalLayout::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (const auto& child : GameObject().Children())
    if (child->ActiveSelf() && !child->IsBeingDestroyed())
      if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  return out;
}

void HorizontalLayout::Fingerprint(std::vector<float>& out) const {
  out.clear();
  const RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  const Rect area = own->ScreenRect();
  // The three switches are packed as 1, 2 and 4, so each combination has its own number: width
  // control with forced expansion gives 5.
  out.insert(out.end(), {area.x, area.y, area.width, area.height, padding_.left, padding_.right, padding_.top,
                         padding_.bottom, spacing_, static_cast<float>(childAlignment_),
                         static_cast<float>(childControlWidth_ + 2 * childControlHeight_ + 4 * childForceExpandWidth_)});
  for (const auto& child : GameObject().Children()) {
    if (!child->ActiveSelf() || child->IsBeingDestroyed()) continue;
    const RectTransform* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    // The child's identity (by its address, never followed) and its whole anchor model.
    uintptr_t id = reinterpret_cast<uintptr_t>(rect);
    // The address's bits are copied rather than converted, since a float keeps about 24
    // significant bits and nearby addresses could round to the same number.
    float halves[2];
    static_assert(sizeof(id) <= sizeof(halves));
    std::memcpy(halves, &id, sizeof(id));
    out.insert(out.end(), {halves[0], halves[1], rect->AnchorMin().x, rect->AnchorMin().y, rect->AnchorMax().x,
                           rect->AnchorMax().y, rect->Pivot().x, rect->Pivot().y, rect->SizeDelta().x,
                           rect->SizeDelta().y, rect->AnchoredPosition().x, rect->AnchoredPosition().y});
  }
}

void HorizontalLayout::OnLateUpdate() {
  Fingerprint(scratch_);
  // Compared bit for bit: a NaN left by a script is a change each frame rather than never.
  if (scratch_.size() == placed_.size() &&
      std::memcmp(scratch_.data(), placed_.data(), scratch_.size() * sizeof(float)) == 0)
    return;
  Rebuild();
}

void HorizontalLayout::Rebuild() {
  Place();
  // Taken after placing, because PlaceAt rewrites the children's anchors and sizes; an earlier
  // snapshot would make the next frame see the layout's own moves as a change.
  Fingerprint(placed_);
}

void HorizontalLayout::Place() {
  const RectTransform* own = GetComponent<RectTransform>();
  std::vector<RectTransform*> children = LaidOutChildren();
  if (!own || children.empty()) return;
  Rect area = own->ScreenRect();
  area.x += padding_.left;
  area.y += padding_.bottom;
  area.width -= padding_.left + padding_.right;
  area.height -= padding_.top + padding_.bottom;

  const float count = static_cast<float>(children.size());
  // Three children 10 apart in a 320 wide area get (320 - 20) / 3 = 100 each.
  const float slotShare = (area.width - spacing_ * (count - 1.0f)) / count;
  std::vector<Vector2> sizes;
  for (RectTransform* child : children) {
    // After a first placement this reads the size PlaceAt fixed, so a child that used to stretch
    // with its parent follows it only on an axis the layout controls.
    Vector2 size = child->Size();
    if (childControlWidth_) size.x = slotShare;
    if (childControlHeight_) size.y = area.height;
    sizes.push_back(size);
  }

  const float hAlign = HorizontalFraction(childAlignment_);
  const float vAlign = VerticalFraction(childAlignment_);
  const bool slotted = childForceExpandWidth_ || childControlWidth_;
  float rowWidth = spacing_ * (count - 1.0f);
  for (const Vector2& s : sizes) rowWidth += slotted ? slotShare : s.x;
  // Slots and gaps add up to the area's width, so a slotted row starts at area.x. Unslotted widths
  // 50 and 70 with spacing 10 take 130 of 200, and an hAlign of 0.5 shifts the row by 35.
  float x = area.x + (area.width - rowWidth) * hAlign;
  for (size_t i = 0; i < children.size(); ++i) {
    const Vector2& size = sizes[i];
    float slot = slotted ? slotShare : size.x;
    float left = x + (slot - size.x) * hAlign;
    float bottom = area.y + (area.height - size.y) * vAlign;
    children[i]->PlaceAt({left, bottom, size.x, size.y});
    x += slot + spacing_;
  }
}

}  // namespace engine
