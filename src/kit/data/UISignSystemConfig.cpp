/*
 * Hands the three badge templates to the field visitor by name.
 */
#include "kit/data/UISignSystemConfig.h"

void UISignSystemConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("newSign", newSign);
  v.Field("newSignStaticGreen", newSignStaticGreen);
  v.Field("redPointSign", redPointSign);
}
