/*
 * Passes a unit's fighting values to a field visitor, each under a fixed name.
 */
#include "kit/data/CharacterAttribute.h"

namespace Scripts::KestGameKit::Data {

void CharacterAttribute::Reflect(engine::FieldVisitor& v) {
  v.Field("hp", hp);
  v.Field("damagePerHit", damagePerHit);
  v.Field("weapon", weapon);
}

}  // namespace Scripts::KestGameKit::Data
