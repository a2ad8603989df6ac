/*
 * Finds a panel's row by scanning the table; the returned pointer goes stale once Table is
 * resized.
 */
#include "kit/data/PanelData.h"

namespace Scripts::KestGameKit::Data {

void PanelData::Reflect(engine::FieldVisitor& v) { v.Field("Table", Table); }

const PanelDataRow* PanelData::Find(PanelName name) const {
  for (const PanelDataRow& row : Table)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace Scripts::KestGameKit::Data
