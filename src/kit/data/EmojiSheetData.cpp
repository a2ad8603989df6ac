/*
 * Exposes the emoji table and searches it by key.
 */
#include "kit/data/EmojiSheetData.h"

namespace Assets::Scripts::Kest::UI::Data {

void EmojiSheetData::Reflect(engine::FieldVisitor& v) { v.Field("Table", Table); }

// The result points into `Table`, so changing the table can invalidate it.
const EmojiDataRow* EmojiSheetData::Find(std::string_view key) const {
  for (const EmojiDataRow& row : Table)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace Assets::Scripts::Kest::UI::Data
