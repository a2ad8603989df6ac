/*
 * Passes an emoji row's key and picture to a field visitor.
 */
#include "kit/data/EmojiDataRow.h"

namespace Assets::Scripts::Kest::UI::Data {

void EmojiDataRow::Reflect(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("sprite", sprite);
}

}  // namespace Assets::Scripts::Kest::UI::Data
