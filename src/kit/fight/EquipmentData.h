#pragma once
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "kit/OrderedMap.h"
#include "kit/fight/EquipmentDataRow.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Every equipment item, in editor order, and the look-up by item key.
class EquipmentData final : public engine::DataAsset {
  ENGINE_DATA_ASSET(EquipmentData)

public:
  using Dictionary = kit::OrderedMap<std::string, EquipmentDataRow>;

  engine::Ref<engine::SceneObject> attachedEffect;
  std::vector<EquipmentDataRow> rows;

  /// What the save puts between the item keys of a slot; no item key may hold it.
  static constexpr char kSavedKeySeparator = ';';

  void Reflect(engine::FieldVisitor& v) override;
  /// Refuses rows that share an item key (saves and boxes name items by key alone) and keys
  /// that hold `kSavedKeySeparator`.
  void OnLoaded(engine::LoadContext& ctx) override;

  /// The rows by key, built on the first read that finds the map empty. The map holds its
  /// own copies, so rows added or edited after that read are not seen.
  const Dictionary& EquipmentDictionary();
  /// The row of `key`, or null when there is none.
  const EquipmentDataRow* Find(const std::string& key);

private:
  Dictionary m_dict;
};

}  // namespace Scripts::KestGameKit::Tumblebout
