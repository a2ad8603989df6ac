#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "kit/data/LevelSceneDataRow.h"

namespace Scripts::KestGameKit::Data {

/// The levels in play order; the saved level number indexes `Table`.
class LevelSceneData final : public engine::DataAsset {
  ENGINE_DATA_ASSET(LevelSceneData)

public:
  /// A new asset holds one default row.
  std::vector<LevelSceneDataRow> Table = std::vector<LevelSceneDataRow>(1);

  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Scripts::KestGameKit::Data
