/*
 * Runs a bare level component through its key, pause, resume and quit calls. Listeners note what
 * they see while an event is being raised, so the tests check the order of effect and report as
 * well as the outcome.
 */
#include "kit/scene/BaseScene.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using Scripts::KestGameKit::Scene::BaseScene;

namespace {

class BaseSceneTest : public testing::Test {
protected:
  engine::Runtime rt;
  engine::SceneObject& level = rt.CreateObject("Level");
  BaseScene& scene = level.AddComponent<BaseScene>();
  std::vector<std::string> journal;

  // The scale is read when the event is raised, not at subscription, so a report sent before the
  // change would show the old scale.
  void Note(engine::Event<>& event, const std::string& what) {
    event.Subscribe([this, what] {
      journal.push_back(what + " at scale " + std::to_string(static_cast<int>(engine::Time::TimeScale())));
    });
  }
};

TEST_F(BaseSceneTest, AnUnsetLevelNameIsTheKeyJail) {
  EXPECT_EQ(scene.SceneKey(), "Jail");
  scene.levelName = "Dock";
  EXPECT_EQ(scene.SceneKey(), "Dock");
}

TEST_F(BaseSceneTest, PauseAndResumeChangeTheTimeScaleBeforeTheyReport) {
  Note(scene.OnScenePause, "pause");
  Note(scene.OnSceneResume, "resume");
  scene.OnPauseScene();
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  scene.OnResumeScene();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"pause at scale 0", "resume at scale 1"}));
}

TEST_F(BaseSceneTest, QuittingReportsThenDestroysTheLevelAtTheEndOfTheFrame) {
  // The Ref turns false once the child is destroyed, showing that the subtree goes with the level.
  engine::Ref<engine::SceneObject> child = &rt.CreateObject("Boxes", &level);
  bool aliveWhenReported = false;
  scene.OnSceneQuit.Subscribe([&] { aliveWhenReported = !level.IsBeingDestroyed(); });
  scene.OnQuitScene();
  EXPECT_TRUE(aliveWhenReported);
  EXPECT_TRUE(level.IsBeingDestroyed());
  rt.Step();
  EXPECT_FALSE(child);
}

}  // namespace
