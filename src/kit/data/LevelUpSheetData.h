#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "kit/data/LevelUpSheetRow.h"

namespace Scripts::KestGameKit::Data {

/// The level-up table: one row per step from a unit to its next level.
class LevelUpSheetData final : public engine::DataAsset {
  ENGINE_DATA_ASSET(LevelUpSheetData)

public:
  std::vector<LevelUpSheetRow> Table;

  void Reflect(engine::FieldVisitor& v) override;
  /// Every row needs both units: a row without one could never be merged into or out of.
  void OnLoaded(engine::LoadContext& ctx) override;
};

}  // namespace Scripts::KestGameKit::Data
