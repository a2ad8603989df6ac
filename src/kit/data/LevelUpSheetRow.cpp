#include "kit/data/LevelUpSheetRow.h"

namespace Scripts::KestGameKit::Data {

void LevelUpSheetRow::Reflect(engine::FieldVisitor& v) {
  v.Field("baseObj", baseObj);
  v.Field("upperObj", upperObj);
}

// A row made in code may lack its base unit (content refuses such rows); it counts as below
// level 1 instead of being read through.
int LevelUpSheetRow::CompareTo(const LevelUpSheetRow& other) const {
  const int mine = baseObj ? baseObj->level : 0;
  const int theirs = other.baseObj ? other.baseObj->level : 0;
  return theirs < mine ? 1 : -1;
}

}  // namespace Scripts::KestGameKit::Data
