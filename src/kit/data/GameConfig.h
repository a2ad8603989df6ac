#pragma once

#include "engine/core/Reflect.h"

namespace Scripts::KestGameKit::Data {

/// The game's configuration asset, shared by everything that reads it through the game
/// manager's `gameConfig`.
class GameConfig final : public engine::DataAsset {
  ENGINE_DATA_ASSET(GameConfig)

public:
  void Reflect(engine::FieldVisitor&) override {}
};

}  // namespace Scripts::KestGameKit::Data
