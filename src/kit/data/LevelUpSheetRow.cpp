#include "kit/data/LevelUpSheetRow.h"

namespace Scripts::KestGameKit::Data {

void LevelUpSheetRow::Reflect(engine::FieldVisitor& v) {
  v.Field("baseObj", baseObj);
  v.Field("upperObj", upperObj);
}

int LevelUpSheetRow::CompareTo(const LevelUpSheetRow& other) const {
  return other.baseObj->level < baseObj->level ? 1 : -1;
}

}  // namespace Scripts::KestGameKit::Data
