#pragma once

#include "engine/core/Reflect.h"
#include "kit/tools/LevelUpdater.h"

namespace Scripts::KestGameKit::Data {

/// One step of the level-up table: two `baseObj` units merge into one `upperObj` unit.
struct LevelUpSheetRow {
  engine::Ref<Tools::LevelUpdater> baseObj;
  engine::Ref<Tools::LevelUpdater> upperObj;

  void Reflect(engine::FieldVisitor& v);
  /// Orders rows by their base level: 1 when `other`'s base level is lower, otherwise -1
  /// (never 0: equal levels give -1). A row without a base unit counts as level 0.
  int CompareTo(const LevelUpSheetRow& other) const;
};

}  // namespace Scripts::KestGameKit::Data
