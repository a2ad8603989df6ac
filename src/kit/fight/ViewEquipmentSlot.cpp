#include "kit/fight/ViewEquipmentSlot.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace Scripts::KestGameKit::Tumblebout {

void ViewEquipmentSlot::Reflect(engine::FieldVisitor& v) {
  v.Field("iconSlot", iconSlot);
  v.Field("stars", stars);
  v.Field("newMark", newMark);
  v.Field("refundText", refundText);
}

void ViewEquipmentSlot::SetMark(bool isNew, int refundGold) {
  if (newMark) newMark->SetActive(isNew);
  if (!refundText) return;
  refundText->GameObject().SetActive(!isNew && refundGold > 0);
  refundText->SetText("+" + std::to_string(refundGold) + " gold");
}

void ViewEquipmentSlot::SetEquipment(std::shared_ptr<engine::Sprite> icon, int star) {
  if (iconSlot) iconSlot->SetSprite(std::move(icon));
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) + 1 <= star);
  CentreStars(star);
}

// The lit stars stand in a row centred on the card, so a one-star item's star is not left at
// the card's edge where the fifth would end.
void ViewEquipmentSlot::CentreStars(int lit) {
  const int count = std::clamp(lit, 0, static_cast<int>(stars.size()));
  for (int i = 0; i < count; ++i) {
    auto* rect = stars[static_cast<size_t>(i)] ? stars[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float step = rect->SizeDelta().x;
    rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step,
                               rect->AnchoredPosition().y});
  }
}

}  // namespace Scripts::KestGameKit::Tumblebout
