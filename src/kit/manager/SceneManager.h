#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"
#include "kit/scene/BaseScene.h"

namespace Scripts::KestGameKit::Manager {

/// The registry of entered levels: enters a new level and, when it replaces the others,
/// quits them first. One per runtime.
class SceneManager {
public:
  static SceneManager* Instance();

  /// Enters `scene` under `key`. With `isSingle` every entered scene is quit (and destroyed)
  /// first. False, changing nothing, for a null or destroyed scene, and for a key that a
  /// scene still entered holds.
  bool LoadScene(const std::string& key, const engine::Ref<Scene::BaseScene>& scene, bool isSingle = true);

  /// The scene entered last; null before the first load.
  Scene::BaseScene* CurrentSceneRoot() const { return currentSceneRoot.Get(); }
  /// Scenes entered and not yet quit, oldest first.
  const std::vector<engine::Ref<Scene::BaseScene>>& Scenes() const { return scenes; }
  const kit::OrderedMap<std::string, engine::Ref<Scene::BaseScene>>& SceneDict() const { return sceneDict; }

private:
  SceneManager() = default;

  void QuitAll();
  void Forget(const engine::Ref<Scene::BaseScene>& scene);

  static engine::RuntimeStatic<std::unique_ptr<SceneManager>> _instance;

  engine::Ref<Scene::BaseScene> currentSceneRoot;
  std::vector<engine::Ref<Scene::BaseScene>> scenes;
  kit::OrderedMap<std::string, engine::Ref<Scene::BaseScene>> sceneDict;
};

}  // namespace Scripts::KestGameKit::Manager
