/*
 * Names the fields of one equipment item for the engine's visitor, so a list of rows or a single
 * slot's item is described the same way.
 */
#include "kit/fight/EquipmentDataRow.h"

namespace Scripts::KestGameKit::Tumblebout {

void EquipmentDataRow::Reflect(engine::FieldVisitor& v) {
  v.Field("itemKey", itemKey);
  v.Field("icon", icon);
  v.Field("star", star);
  v.Field("slotType", slotType);
  v.Field("isHaveShoes", isHaveShoes);
  v.Field("value", value);
  v.Field("boxModel", boxModel);
  v.Field("stageModel", stageModel);
  v.Field("equipedModel", equipedModel);
  v.Field("attachedLimb", attachedLimb);
}

}  // namespace Scripts::KestGameKit::Tumblebout
