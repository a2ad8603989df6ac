#pragma once
#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace Scripts::KestGameKit::Data {

/// One level of the play order.
struct LevelSceneDataRow {
  /// The level's key as the editor names it; the game registers levels under their scene's own key.
  std::string sceneKey;
  bool isSingle = true;
  /// The level's template; its root carries the level scene. Loaded when the level is
  /// first played, so a start does not build every level of the list.
  engine::TemplateRef prefeb;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Scripts::KestGameKit::Data
