#pragma once
#include <string>

#include "engine/core/Component.h"
#include "kit/data/CharacterAttribute.h"
#include "kit/data/CharacterType.h"

namespace Scripts::KestGameKit::Tools {

/// Tells a unit template's kind and level, for the level-up table. Two units with the same
/// unit key merge into the template of the next level.
class LevelUpdater final : public engine::Component {
  ENGINE_COMPONENT(LevelUpdater)

public:
  /// 1 to 3.
  int level = 1;
  Data::CharacterType type = Data::CharacterType::MeleeSoldier;
  /// A free variant word that tells apart units of the same kind and level.
  std::string extra;
  Data::CharacterAttribute attribute;

  void Reflect(engine::FieldVisitor& v) override;

  /// The unit key: kind, level and `extra` separated by spaces ("RangedSoldier 2 " when
  /// `extra` is empty).
  std::string ToString() const;
  /// The kind key: kind and `extra` separated by a space ("RangedSoldier " when empty).
  std::string GetTypeString() const;
  /// The template of this unit's kind one level up; null when the table has none.
  engine::SceneObject* UpgradeModel() const;
  /// The template of this unit's kind one level down; null when the table has none.
  engine::SceneObject* DowngradeModel() const;
};

}  // namespace Scripts::KestGameKit::Tools
