/*
 * Hands a panel row's name, popup flag and template to the field visitor.
 */
#include "kit/data/PanelDataRow.h"

namespace Scripts::KestGameKit::Data {

void PanelDataRow::Reflect(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("isPopup", isPopup);
  v.Field("prefeb", prefeb);
}

}  // namespace Scripts::KestGameKit::Data
