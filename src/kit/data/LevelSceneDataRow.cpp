/*
 * Passes one level row to a field visitor, with `prefeb` spelled as in the struct.
 */
#include "kit/data/LevelSceneDataRow.h"

namespace Scripts::KestGameKit::Data {

void LevelSceneDataRow::Reflect(engine::FieldVisitor& v) {
  v.Field("sceneKey", sceneKey);
  v.Field("isSingle", isSingle);
  v.Field("prefeb", prefeb);
}

}  // namespace Scripts::KestGameKit::Data
