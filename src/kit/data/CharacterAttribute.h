#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace Scripts::KestGameKit::Data {

/// A unit's fighting values, set in the editor on each unit template.
class CharacterAttribute {
public:
  CharacterAttribute() = default;
  CharacterAttribute(int hp, int damage, engine::Ref<engine::SceneObject> weapon)
      : hp(hp), damagePerHit(damage), weapon(std::move(weapon)) {}

  int hp = 7;
  int damagePerHit = 1;
  /// The unit's weapon object, or none.
  engine::Ref<engine::SceneObject> weapon;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Scripts::KestGameKit::Data
