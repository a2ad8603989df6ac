/*
 * Turns scene hooks into events and adds the effects a level needs: quitting destroys the level
 * object, while pausing and resuming set the global time scale.
 */
#include "kit/scene/BaseScene.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Scripts::KestGameKit::Scene {
namespace {

void RaiseIfHeard(engine::Event<>& event) {
  if (event.HasListeners()) event.Raise();
}

}  // namespace

void BaseScene::Reflect(engine::FieldVisitor& v) {
  v.Field("levelName", levelName);
  v.Op("OnLoadScene", this, &BaseScene::OnLoadScene);
  v.Op("OnPauseScene", this, &BaseScene::OnPauseScene);
  v.Op("OnResumeScene", this, &BaseScene::OnResumeScene);
}

void BaseScene::OnLoadScene() { RaiseIfHeard(OnSceneLoaded); }

void BaseScene::OnEnterScene() { RaiseIfHeard(OnSceneEnter); }

void BaseScene::OnQuitScene() {
  RaiseIfHeard(OnSceneQuit);
  engine::Destroy(GameObject());
}

void BaseScene::OnPauseScene() {
  engine::Time::SetTimeScale(0.0f);
  RaiseIfHeard(OnScenePause);
}

void BaseScene::OnResumeScene() {
  // Sets the scale to 1 whatever it was before the pause, so a slow-motion scale does not come
  // back by itself.
  engine::Time::SetTimeScale(1.0f);
  RaiseIfHeard(OnSceneResume);
}

}  // namespace Scripts::KestGameKit::Scene
