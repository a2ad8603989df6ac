#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Scripts::KestGameKit::Scene {

/// The root component of a level instance: the hooks the scene registry calls when the
/// level is entered, quit, paused or resumed, and the events that report them. Levels
/// extend it and override the hooks, calling the base version first.
class BaseScene : public engine::Behaviour {
  ENGINE_COMPONENT(BaseScene)

public:
  using SceneEventHandler = std::function<void()>;

  engine::Event<> OnSceneLoaded;
  engine::Event<> OnSceneEnter;
  engine::Event<> OnSceneQuit;
  engine::Event<> OnScenePause;
  engine::Event<> OnSceneResume;
  /// The level's key unless a subclass answers another one.
  std::string levelName = "Jail";

  void Reflect(engine::FieldVisitor& v) override;

  virtual std::string SceneKey() const { return levelName; }
  virtual void OnLoadScene();
  virtual void OnEnterScene();
  /// Reports the quit, then destroys the level with everything under it (at the end of the frame).
  virtual void OnQuitScene();
  /// Stops scaled time before reporting, so listeners already see the paused clock.
  virtual void OnPauseScene();
  virtual void OnResumeScene();
};

}  // namespace Scripts::KestGameKit::Scene
