#include "kit/fight/EquipmentData.h"

namespace Scripts::KestGameKit::Tumblebout {

void EquipmentData::Reflect(engine::FieldVisitor& v) {
  v.Field("attachedEffect", attachedEffect);
  v.Field("rows", rows);
}

void EquipmentData::OnLoaded(engine::LoadContext& ctx) {
  kit::OrderedMap<std::string, size_t> seen;
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::JsonPathScope scope(ctx, "rows");
    engine::JsonPathScope at(ctx, std::to_string(i));
    if (const size_t* first = seen.Find(rows[i].itemKey))
      ctx.Fail("the item key '" + rows[i].itemKey + "' is already the key of row " + std::to_string(*first));
    // The save lists owned items joined by this separator: a key holding it could never be
    // read back as owned.
    if (rows[i].itemKey.find(kSavedKeySeparator) != std::string::npos) {
      engine::JsonPathScope key(ctx, "itemKey");
      ctx.Fail("the item key '" + rows[i].itemKey + "' holds a \"" + std::string(1, kSavedKeySeparator) +
               "\", which separates the keys in the save");
    }
    seen.Insert(rows[i].itemKey, i);
  }
}

const EquipmentData::Dictionary& EquipmentData::EquipmentDictionary() {
  if (!m_dict.Empty()) return m_dict;
  // A key given twice in code-made data keeps its first row, as a look-up by first match would.
  for (const EquipmentDataRow& row : rows) m_dict.Insert(row.itemKey, row);
  return m_dict;
}

const EquipmentDataRow* EquipmentData::Find(const std::string& key) { return EquipmentDictionary().Find(key); }

}  // namespace Scripts::KestGameKit::Tumblebout
