/*
 * Passes the level table to a field visitor as one field.
 */
#include "kit/data/LevelSceneData.h"

namespace Scripts::KestGameKit::Data {

void LevelSceneData::Reflect(engine::FieldVisitor& v) { v.Field("Table", Table); }

}  // namespace Scripts::KestGameKit::Data
