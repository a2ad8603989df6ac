/*
 * Exposes the level-up table and checks after loading that each row names both its units.
 */
#include "kit/data/LevelUpSheetData.h"

#include <string>

namespace Scripts::KestGameKit::Data {

void LevelUpSheetData::Reflect(engine::FieldVisitor& v) { v.Field("Table", Table); }

void LevelUpSheetData::OnLoaded(engine::LoadContext& ctx) {
  for (size_t i = 0; i < Table.size(); ++i) {
    // With both scopes open, a fault in the third row is reported under `Table`, then `2`.
    engine::JsonPathScope table(ctx, "Table");
    engine::JsonPathScope row(ctx, std::to_string(i));
    if (!Table[i].baseObj) ctx.Fail("the row has no baseObj unit");
    if (!Table[i].upperObj) ctx.Fail("the row has no upperObj unit");
  }
}

}  // namespace Scripts::KestGameKit::Data
