#include "game/BattleFeel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Renderer.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/SceneStage.h"
#include "support/ScreenBox.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {

// A camera looking down +z from the origin with the feel on it, and a canvas for the numbers.
class BattleFeelTest : public testing::Test {
protected:
  BattleFeelTest() {
    engine::SceneObject& ui = rt.CreateObject("UIRoot");
    ui.AddComponent<engine::RectTransform>();
    canvas = &ui.AddComponent<engine::Canvas>();
    engine::SceneObject& cameraObject = rt.CreateObject("BattleCamera");
    cameraObject.AddComponent<engine::Camera>();
    feel = &cameraObject.AddComponent<BattleFeel>();
  }
  ~BattleFeelTest() override { engine::Time::SetTimeScale(1.0f); }

  engine::Runtime rt;
  engine::Canvas* canvas = nullptr;
  BattleFeel* feel = nullptr;
};

TEST_F(BattleFeelTest, AHarderBlowHoldsTimeLongerAndTimeComesBackByTheRealClock) {
  const struct {
    float damage;
    float held;
  } cases[] = {{0.0f, 0.035f}, {15.0f, 0.08f}, {1000.0f, 0.14f}};
  for (const auto& c : cases) {
    feel->OnFighterStruck(c.damage, {0.0f, 0.0f, 5.0f}, false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), feel->hitStopScale) << c.damage;
    EXPECT_NEAR(feel->hitStopLeft, c.held, 1e-4f) << c.damage;
    rt.StepSeconds(c.held + 0.05);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << c.damage;
  }
}

TEST_F(BattleFeelTest, TheKnockOutAndOthersSlowMotionAreNotTouchedButStillShake) {
  feel->OnFighterStruck(40.0f, {0.0f, 0.0f, 5.0f}, true);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the kill brings its own slow motion";
  EXPECT_FLOAT_EQ(feel->shakeAmount, feel->knockOutShake);

  engine::Time::SetTimeScale(0.3f);
  feel->OnFighterStruck(15.0f, {0.0f, 0.0f, 5.0f}, false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);

  // A hit-stop overtaken by someone else's slow motion leaves it in place when it ends.
  engine::Time::SetTimeScale(1.0f);
  feel->OnFighterStruck(15.0f, {0.0f, 0.0f, 5.0f}, false);
  engine::Time::SetTimeScale(0.3f);
  rt.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
}

TEST_F(BattleFeelTest, ADamageNumberRisesFromTheHitPointFadesAndIsGone) {
  feel->OnFighterStruck(15.4f, {0.0f, 0.0f, 5.0f}, false);
  ASSERT_EQ(canvas->GameObject().ChildCount(), 1u);
  engine::SceneObject& number = *canvas->GameObject().Child(0);
  auto* label = number.GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "-15");
  const engine::Vector3 hit = feel->GetComponent<engine::Camera>()->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
  auto* rect = number.GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rect->AnchoredPosition().x, hit.x, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, hit.y, 1e-3f);

  rt.StepSeconds(feel->numberSeconds * 0.5);
  EXPECT_GT(rect->AnchoredPosition().y, hit.y + feel->numberRise * 0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().x, hit.x, 1e-3f);
  rt.StepSeconds(feel->numberSeconds * 0.6);
  EXPECT_EQ(canvas->GameObject().ChildCount(), 0u);
  EXPECT_EQ(feel->numbersShown, 1);
}

// Where a fighter's drawn body is on the screen: the box around its ragdoll's visible parts.
testsupport::ScreenBox FighterOnScreen(const engine::Camera& camera,
                                       const Scripts::KestGameKit::Tumblebout::RagdollPuppet& fighter) {
  return testsupport::OnScreen(camera, fighter.puppet->GameObject());
}

// Whole recorded fights, watched frame by frame through the battle camera from the first
// blow to the result page: the player's fling-by-fling win, and a fight the enemy wins by
// jumping at a fighter that never moves. Both fighters' whole bodies stay on screen, clear of
// its edges and of the life bars at its foot, however they are flung and tumble; and they are
// shown large: in most frames the two together are at least a third of the screen's height.
TEST(BattleFraming, BothWholeFightersStayOnScreenThroughAFight) {
  namespace fs = std::filesystem;
  for (const char* fight : {"fight_win_by_launch", "fight_enemy_wins"}) {
    SCOPED_TRACE(fight);
    const fs::path save = fs::temp_directory_path() / ("ragfling-framing-" + std::to_string(::getpid()) + ".db");
    fs::remove(save);
    std::ifstream file(fs::path(RAGFLING_CONTENT_DIR).parent_path() / "tests/e2e" / (std::string(fight) + ".run"));
    std::stringstream text;
    text << file.rdbuf();
    const auto script = app::ParseScript(fight, text.str());
    ASSERT_TRUE(script.errors.empty());
    {
      app::GameHost host(app::HostOptions{.save = save});
      int watched = 0, worst = 0;
      std::vector<float> heights;  // both fighters together, as a share of the screen's height
      std::string firstMiss;
      host.SetFrameObserver([&] {
        using Scripts::KestGameKit::Scene::OriginScene;
        auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
        auto* level = scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
        engine::Camera* camera = engine::Camera::Main();
        if (!level || !camera || level->Stage() != Scripts::KestGameKit::Scene::SceneStage::BattleStage ||
            !level->playerRigid || level->playerRigid->IsKinematic())
          return;
        ++watched;
        const float w = static_cast<float>(camera->PixelWidth()), h = static_cast<float>(camera->PixelHeight());
        // The life bars take the bottom 7% of the screen.
        const float side = 0.02f * w, top = h - 0.02f * h, bottom = 0.08f * h;
        const testsupport::ScreenBox you = FighterOnScreen(*camera, *level->playerRagdoll.Get());
        const testsupport::ScreenBox them = FighterOnScreen(*camera, *level->enemyRagdoll.Get());
        heights.push_back((std::max(you.top, them.top) - std::min(you.bottom, them.bottom)) / h);
        for (const auto* fighter : {level->playerRagdoll.Get(), level->enemyRagdoll.Get()}) {
          const testsupport::ScreenBox box = FighterOnScreen(*camera, *fighter);
          const float out = std::max({side - box.left, box.right - (w - side), bottom - box.bottom, box.top - top,
                                      box.behind ? h : 0.0f});
          if (out <= 0.0f) continue;
          if (firstMiss.empty())
            firstMiss = fighter->GameObject().Parent()->Name() + " at frame " + std::to_string(host.FramesStepped()) +
                        ": x " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", y " +
                        std::to_string(box.bottom) + ".." + std::to_string(box.top);
          worst = std::max(worst, static_cast<int>(out));
        }
      });
      std::FILE* quiet = std::fopen("/dev/null", "w");
      const int status = app::ScriptRunner(host, fight, quiet, quiet).Run(script.commands);
      std::fclose(quiet);
      EXPECT_EQ(status, 0);
      EXPECT_GT(watched, 600) << "frames of the fight watched";
      EXPECT_TRUE(firstMiss.empty()) << "first off the screen's safe area: " << firstMiss << "; worst by " << worst
                                     << " px";
      ASSERT_FALSE(heights.empty());
      std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
      EXPECT_GE(heights[heights.size() / 2], 1.0f / 3.0f) << "the fighters' height on screen in the middle frame";
      host.Quit();
    }
    fs::remove(save);
  }
}

}  // namespace
