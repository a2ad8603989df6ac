#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Scripts::KestGameKit::Tumblebout {

/// One entry of the equipment reveal strip: an icon and a row of stars.
class ViewEquipmentSlot final : public engine::Behaviour {
  ENGINE_COMPONENT(ViewEquipmentSlot)

public:
  engine::Ref<engine::Image> iconSlot;
  /// Counted from 1 in list order.
  std::vector<engine::Ref<engine::SceneObject>> stars;
  /// The NEW badge of an item the player did not own.
  engine::Ref<engine::SceneObject> newMark;
  /// "+N gold" for a repeat: what the box paid back for an item already owned.
  engine::Ref<engine::TextLabel> refundText;

  void Reflect(engine::FieldVisitor& v) override;

  /// Shows the icon and lights stars 1..`star`, hiding the rest.
  void SetEquipment(std::shared_ptr<engine::Sprite> icon, int star);
  /// Shows the NEW badge, or the gold a repeat paid back (0 shows neither).
  void SetMark(bool isNew, int refundGold);

private:
  void CentreStars(int lit);
};

}  // namespace Scripts::KestGameKit::Tumblebout
