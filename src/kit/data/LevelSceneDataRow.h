#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace Scripts::KestGameKit::Data {

/// One level of the play order.
struct LevelSceneDataRow {
  /// The level's key as the editor names it; the game registers levels under their scene's own key.
  std::string sceneKey;
  bool isSingle = true;
  /// The level's template; its root carries the level scene.
  engine::Ref<engine::SceneObject> prefeb;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Scripts::KestGameKit::Data
