#include "kit/manager/SceneManager.h"

#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Manager {

using LoggerSTD::MyLogger;
using Scene::BaseScene;

engine::RuntimeStatic<std::unique_ptr<SceneManager>> SceneManager::_instance;

SceneManager* SceneManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<SceneManager>(new SceneManager());
  return _instance.Get().get();
}

bool SceneManager::LoadScene(const std::string& key, const engine::Ref<BaseScene>& scene, bool isSingle) {
  if (!scene) return false;
  if (!isSingle) {
    const engine::Ref<BaseScene>* holder = sceneDict.Find(key);
    if (holder && *holder) {
      MyLogger::LogError("Load Scene Failed: the key " + key + " is held by " + (*holder)->GameObject().Name());
      return false;
    }
  }
  if (isSingle) QuitAll();
  // The new scene enters before it is registered: while its set-up runs, the current
  // scene is still the one before it.
  scene->OnEnterScene();
  sceneDict.Set(key, scene);
  scenes.push_back(scene);
  currentSceneRoot = scene;
  MyLogger::Log("Load Scene Success " + scene->GameObject().Name());
  return true;
}

void SceneManager::QuitAll() {
  while (!scenes.empty()) {
    engine::Ref<BaseScene> top = scenes.back();
    scenes.pop_back();
    Forget(top);
    if (top) top->OnQuitScene();
  }
}

// The entry goes by the scene it names rather than by its key, so a scene loaded under a key
// other than its own, or one destroyed by someone else, leaves nothing stale behind.
void SceneManager::Forget(const engine::Ref<BaseScene>& scene) {
  std::vector<std::string> keys;
  for (const auto& [key, held] : sceneDict)
    if (!held || held == scene) keys.push_back(key);
  for (const std::string& key : keys) sceneDict.Erase(key);
}

}  // namespace Scripts::KestGameKit::Manager
