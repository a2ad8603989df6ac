#include "kit/fight/ViewEquipmentSlot.h"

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
}

}  // namespace Scripts::KestGameKit::Tumblebout
