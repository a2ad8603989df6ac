/*
 * Checks a registry that holds the loaded scenes by key and knows which one is current. Loading
 * makes the new scene enter and then become current; by default, or with true as the last
 * argument, the scenes loaded earlier quit first and lose their entries. The test scenes write
 * each enter and quit into one shared journal, so the order of the calls can be compared as text.
 */
#include "kit/manager/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Manager::SceneManager;
using Scripts::KestGameKit::Scene::BaseScene;

namespace {

// Writes what it is told into a journal, with the registry's current scene at entry.
class JournalScene final : public BaseScene {
  ENGINE_COMPONENT(JournalScene)

public:
  // Must be set before the scene is loaded, as both overrides write through it unchecked.
  std::vector<std::string>* journal = nullptr;

  void OnEnterScene() override {
    BaseScene::OnEnterScene();
    // Read during entry, this shows that the registry switches its current scene only after
    // OnEnterScene returns.
    BaseScene* current = SceneManager::Instance()->CurrentSceneRoot();
    journal->push_back("enter " + levelName + " (current " + (current ? current->levelName : "none") + ")");
  }
  void OnQuitScene() override {
    // Noted before the base class does its own quitting work.
    journal->push_back("quit " + levelName);
    BaseScene::OnQuitScene();
  }
};

class SceneManagerTest : public testing::Test {
protected:
  SceneManagerTest() { engine::Application::SetDevelopmentBuild(true); }

  // Key and levelName are separate: the fixture sets just the name, and the test picks the key
  // when it loads.
  JournalScene& Level(const std::string& name) {
    auto& scene = rt.CreateObject(name).AddComponent<JournalScene>();
    scene.levelName = name;
    scene.journal = &journal;
    return scene;
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, scene] : registry.SceneDict()) keys.push_back(key);
    return keys;
  }

  engine::Runtime rt;
  SceneManager& registry = *SceneManager::Instance();
  std::vector<std::string> journal;
};

TEST_F(SceneManagerTest, TheFirstLoadQuitsNothingAndRegistersOneScene) {
  JournalScene& a = Level("A");
  EXPECT_TRUE(registry.LoadScene("A", a));
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A (current none)"}));
  EXPECT_EQ(registry.CurrentSceneRoot(), &a);
  EXPECT_EQ(registry.Scenes().size(), 1u);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(engine::Log::Contains("Load Scene Success A"));
}

TEST_F(SceneManagerTest, ASingleLoadQuitsThePreviousSceneBeforeTheNewOneEnters) {
  JournalScene& a = Level("A");
  registry.LoadScene("A", a);
  JournalScene& b = Level("B");
  EXPECT_TRUE(registry.LoadScene("B", b, true));
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A (current none)", "quit A", "enter B (current A)"}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"B"}));
  ASSERT_EQ(registry.Scenes().size(), 1u);
  EXPECT_EQ(registry.Scenes()[0], &b);
  // The reference is taken while the scene still exists; it turns false after the Step, when the
  // destruction has gone through.
  engine::Ref<BaseScene> quit = &a;
  rt.Step();
  EXPECT_FALSE(quit) << "a quit scene is destroyed";
}

TEST_F(SceneManagerTest, ALoadThatDoesNotReplaceKeepsTheEarlierSceneEntered) {
  JournalScene& a = Level("A");
  registry.LoadScene("A", a);
  JournalScene& b = Level("B");
  EXPECT_TRUE(registry.LoadScene("B", b, false));
  EXPECT_EQ(registry.CurrentSceneRoot(), &b);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(registry.Scenes().size(), 2u);
  // A step is run so that a pending destruction of A would have taken effect before the check.
  rt.Step();
  EXPECT_FALSE(a.IsBeingDestroyed());
  // Two lines, one entry for each scene, so A was never told to quit.
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SceneManagerTest, NullDestroyedAndKeyClashingScenesAreRefusedWithoutChange) {
  EXPECT_FALSE(registry.LoadScene("A", nullptr));
  JournalScene& gone = Level("Gone");
  // Taken before DestroyNow, since the plain reference gone must not be used afterwards.
  engine::Ref<BaseScene> goneRef = &gone;
  engine::DestroyNow(gone.GameObject());
  EXPECT_FALSE(registry.LoadScene("Gone", goneRef));
  EXPECT_TRUE(engine::Log::Captured().empty());

  JournalScene& a = Level("A");
  registry.LoadScene("A", a);
  // The key is already taken, so A2 is refused even though this load would replace nothing, and it
  // never enters.
  EXPECT_FALSE(registry.LoadScene("A", Level("A2"), false));
  EXPECT_EQ(registry.CurrentSceneRoot(), &a);
  EXPECT_EQ(registry.Scenes().size(), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A (current none)"}));
}

TEST_F(SceneManagerTest, AScenesEntryGoesWithItEvenUnderAnotherKey) {
  JournalScene& a = Level("A");
  registry.LoadScene("first", a);
  // The first scene has the key "first" but the levelName "A", so its entry must be found by the
  // scene and not by its name.
  registry.LoadScene("B", Level("B"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"B"}));
}

}  // namespace
