/*
 * Dresses the stand puppet with one weapon and one protection item. SetEquipment hides the model
 * worn in that kind's slot, fetches or makes the new one, previews its value on the matching bar
 * and leaves it hidden in temprary, from where ShowTempraryEquipment reveals it. Since temprary
 * holds a single item, the reveal reaches just the one placed last.
 */
#include "kit/fight/EquipmentPuppet.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Tumblebout {

using LoggerSTD::MyLogger;

void EquipmentPuppet::Reflect(engine::FieldVisitor& v) {
  v.Field("baseHp", baseHp);
  v.Field("baseAtk", baseAtk);
  v.Field("protectionSlot", protectionSlot);
  v.Field("weaponSlot", weaponSlot);
  v.Field("hpBar", hpBar);
  v.Field("atkBar", atkBar);
  v.Field("limbKeys", limbKeys);
  v.Field("limbTransforms", limbTransforms);
  v.Field("shoes", shoes);
  v.Field("temprary", temprary);
  v.Op("ShowTempraryEquipment", this, &EquipmentPuppet::ShowTempraryEquipment);
}

void EquipmentPuppet::InitData() {
  if (hpBar) {
    hpBar->currentValue = baseHp;
    hpBar->InitBar();
  }
  if (atkBar) {
    atkBar->currentValue = baseAtk;
    atkBar->InitBar();
  }
}

engine::Transform* EquipmentPuppet::GetAttachedRoot(const std::string& limbKey) {
  auto at = std::find(limbKeys.begin(), limbKeys.end(), limbKey);
  // The two lists can differ in length: with three keys and two transforms, the third key gives
  // index 2, fails the size check and falls back to the puppet itself.
  const size_t index = static_cast<size_t>(at - limbKeys.begin());
  if (at != limbKeys.end() && index < limbTransforms.size() && limbTransforms[index]) return limbTransforms[index].Get();
  // A row naming a limb the puppet lacks is a data error; the item is then worn on the puppet
  // itself instead of failing the tap.
  MyLogger::LogError("EquipmentPuppet==>no limb named '" + limbKey + "' on " + Name());
  return &GetTransform();
}

engine::SceneObject* EquipmentPuppet::InstanceOf(const EquipmentDataRow& row) {
  if (!row.equipedModel) {
    MyLogger::LogError("EquipmentPuppet==>the item '" + row.itemKey + "' has no equipped model");
    return nullptr;
  }
  // Rows that share a worn model share one instance, parented to the limb of the row that first
  // needed it. An entry whose reference is empty counts as absent and is overwritten.
  const int id = row.equipedModel->GetInstanceID();
  if (auto found = existEquipment.find(id); found != existEquipment.end() && found->second) return found->second.Get();
  engine::SceneObject& made =
      engine::Instantiate(*row.equipedModel, &GetAttachedRoot(row.attachedLimb)->GameObject());
  existEquipment[id] = engine::Ref<engine::SceneObject>(&made);
  return &made;
}

void EquipmentPuppet::ShowShoes(bool show) {
  for (const auto& shoe : shoes)
    if (shoe) shoe->SetActive(show);
}

engine::Transform* EquipmentPuppet::SetEquipment(const EquipmentDataRow& row) {
  AttributeBar* bar = nullptr;
  engine::SceneObject* item = nullptr;
  if (row.slotType == ItemSlotType::Weapon) {
    // The old model has to be hidden before the slot is overwritten, as this method has no other
    // handle on it.
    if (weaponSlot) weaponSlot->SetActive(false);
    item = InstanceOf(row);
    weaponSlot = engine::Ref<engine::SceneObject>(item);
    weaponData = row;
    bar = atkBar.Get();
  } else if (row.slotType == ItemSlotType::Protection) {
    ShowShoes(row.isHaveShoes);
    if (protectionSlot) protectionSlot->SetActive(false);
    item = InstanceOf(row);
    protectionSlot = engine::Ref<engine::SceneObject>(item);
    protectionData = row;
    bar = hpBar.Get();
  } else {
    MyLogger::LogError("EquipmentPuppet==>the item '" + row.itemKey + "' is neither protection nor weapon");
    return nullptr;
  }
  // Reached even when the row has no worn model: its data and bonus still count, and the null
  // answer then means there is no place to fly to.
  if (bar) bar->ChangeAttribute(row.value);
  temprary = engine::Ref<engine::SceneObject>(item);
  if (!item) return nullptr;
  item->SetActive(false);
  return &item->GetTransform();
}

void EquipmentPuppet::ShowTempraryEquipment() {
  if (temprary) temprary->SetActive(true);
  // Forgetting the item makes a repeated call harmless.
  temprary = nullptr;
}

}  // namespace Scripts::KestGameKit::Tumblebout
