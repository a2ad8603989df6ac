#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Scripts::KestGameKit::Tumblebout {

/// One entry of the equipment reveal strip: an icon and a row of stars.
class ViewEquipmentSlot final : public engine::Behaviour {
  ENGINE_COMPONENT(ViewEquipmentSlot)

public:
  engine::Ref<engine::Image> iconSlot;
  /// Counted from 1 in list order.
  std::vector<engine::Ref<engine::SceneObject>> stars;

  void Reflect(engine::FieldVisitor& v) override;

  /// Shows the icon and lights stars 1..`star`, hiding the rest.
  void SetEquipment(std::shared_ptr<engine::Sprite> icon, int star);

private:
  void CentreStars(int lit);
};

}  // namespace Scripts::KestGameKit::Tumblebout
