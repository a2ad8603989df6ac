#pragma once
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "kit/fight/ItemSlotType.h"

namespace Scripts::KestGameKit::Tumblebout {

/// One equipment item: its key, how it looks in each place it is shown, and its bonus.
struct EquipmentDataRow {
  /// Unique among the rows; saves and box contents name items by it.
  std::string itemKey;
  std::shared_ptr<engine::Sprite> icon;
  /// Lit stars in the reveal strip.
  int star = 2;
  ItemSlotType slotType = ItemSlotType::None;
  /// Protection items only: the item includes shoes.
  bool isHaveShoes = false;
  /// Added health for a protection item, added attack for a weapon.
  float value = 1.0f;
  engine::Ref<engine::SceneObject> boxModel;
  /// Shown on the item slots and flown to the puppet.
  engine::Ref<engine::SceneObject> stageModel;
  /// Worn on the stand puppet's limb.
  engine::Ref<engine::SceneObject> equipedModel;
  /// One of the stand puppet's `limbKeys`.
  std::string attachedLimb;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Scripts::KestGameKit::Tumblebout
