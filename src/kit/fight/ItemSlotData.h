#pragma once

#include "engine/core/Behaviour.h"
#include "kit/fight/EquipmentDataRow.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Names the item shown on one selectable slot of the choosing stages. A row with an empty
/// key is an empty slot.
class ItemSlotData final : public engine::Behaviour {
  ENGINE_COMPONENT(ItemSlotData)

public:
  EquipmentDataRow equipment;

  void Reflect(engine::FieldVisitor& v) override { v.Field("equipment", equipment); }
  bool IsEmpty() const { return equipment.itemKey.empty(); }
};

}  // namespace Scripts::KestGameKit::Tumblebout
