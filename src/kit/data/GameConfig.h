#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "kit/tools/MaterialAnimation.h"

namespace Scripts::KestGameKit::Data {

/// The game's configuration asset, shared by everything that reads it through the game
/// manager's `gameConfig`.
class GameConfig final : public engine::DataAsset {
  ENGINE_DATA_ASSET(GameConfig)

public:
  /// The colour animations every material animation shares; the first is the default.
  std::vector<Tools::MaterialAnimation::AnimationData> dataList;

  void Reflect(engine::FieldVisitor& v) override { v.Field("dataList", dataList); }
};

}  // namespace Scripts::KestGameKit::Data
