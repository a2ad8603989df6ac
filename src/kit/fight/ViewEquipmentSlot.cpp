/*
 * Shows an item's icon and star rating, passing over unset references.
 */
#include "kit/fight/ViewEquipmentSlot.h"

namespace Scripts::KestGameKit::Tumblebout {

void ViewEquipmentSlot::Reflect(engine::FieldVisitor& v) {
  v.Field("iconSlot", iconSlot);
  v.Field("stars", stars);
}

void ViewEquipmentSlot::SetEquipment(std::shared_ptr<engine::Sprite> icon, int star) {
  if (iconSlot) iconSlot->SetSprite(std::move(icon));
  // With `star` 2, indexes 0 and 1 are shown and index 2 is hidden; 0 hides every star.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) + 1 <= star);
}

}  // namespace Scripts::KestGameKit::Tumblebout
