#pragma once
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "kit/fight/EquipmentDataRow.h"
#include "kit/ui/AttributeBar.h"

namespace Scripts::KestGameKit::Tumblebout {

/// The stand puppet of the choosing stages: wears the protection item and the weapon the
/// player picks, one of each, and previews their bonus on its health and attack bars.
class EquipmentPuppet final : public engine::Behaviour {
  ENGINE_COMPONENT(EquipmentPuppet)

public:
  float baseHp = 100.0f;
  float baseAtk = 15.0f;
  /// The protection model worn now.
  engine::Ref<engine::SceneObject> protectionSlot;
  /// The weapon model held now.
  engine::Ref<engine::SceneObject> weaponSlot;
  engine::Ref<AttributeBar> hpBar;
  engine::Ref<AttributeBar> atkBar;
  /// Limb names that rows give as `attachedLimb`.
  std::vector<std::string> limbKeys;
  /// Parallel to `limbKeys`: each limb's attachment point.
  std::vector<engine::Ref<engine::Transform>> limbTransforms;
  std::array<engine::Ref<engine::SceneObject>, 2> shoes;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override { InitData(); }
  /// Puts the base values into the bars and shows them with their current bonus.
  void InitData();

  /// The rows placed last; null before the first of their kind.
  const EquipmentDataRow* WeaponData() const { return weaponData ? &*weaponData : nullptr; }
  const EquipmentDataRow* ProtectionData() const { return protectionData ? &*protectionData : nullptr; }

  /// Places the row's item, hidden until its flight lands, in place of the item of its kind,
  /// and previews its value on the matching bar. Answers the item's transform, where the
  /// flight ends; null for a row that is neither protection nor weapon.
  engine::Transform* SetEquipment(const EquipmentDataRow& row);
  /// Shows the item placed last and forgets it.
  void ShowTempraryEquipment();
  /// The attachment point of the limb named `limbKey`; the puppet itself for an unknown name.
  engine::Transform* GetAttachedRoot(const std::string& limbKey);

private:
  /// The puppet's one instance of the row's worn model, made on first use.
  engine::SceneObject* InstanceOf(const EquipmentDataRow& row);
  void ShowShoes(bool show);

  std::optional<EquipmentDataRow> weaponData;
  std::optional<EquipmentDataRow> protectionData;
  /// Keyed by the template's instance id.
  std::unordered_map<int, engine::Ref<engine::SceneObject>> existEquipment;
  engine::Ref<engine::SceneObject> temprary;
};

}  // namespace Scripts::KestGameKit::Tumblebout
