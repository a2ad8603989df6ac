#include "kit/tools/CFXRoot.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using Scripts::KestGameKit::Utils::CFXRoot;
using LightType = CFXRoot::LightType;

namespace {

// An effect with two lights and a particle system, and a third light on a child that is
// inactive when the root is made.
class CFXRootTest : public testing::Test {
protected:
  CFXRootTest() {
    engine::Application::SetDevelopmentBuild(true);
    engine::Log::ClearCaptured();
  }
  CFXRoot& Make(LightType type, int repeat = 1) {
    engine::SceneObject& root = rt.CreateObject("Spark");
    root.SetActive(false);
    first = &rt.CreateObject("L1", &root).AddComponent<engine::Light>();
    second = &rt.CreateObject("L2", &root).AddComponent<engine::Light>();
    engine::SceneObject& off = rt.CreateObject("Off", &root);
    off.AddComponent<engine::Light>();
    off.SetActive(false);
    particles = &rt.CreateObject("Sparks", &root).AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnEnable(false);
    auto& fx = root.AddComponent<CFXRoot>();
    fx.lgtType = type;
    fx.lightShackConfig = {.min = 0.2f, .max = 2.0f, .duration = 0.5f, .repeat = repeat};
    root.SetActive(true);
    for (auto* light : {first, second}) light->SetIntensity(0.2f);
    return fx;
  }
  // Intensities of the two lights after `seconds` more.
  std::pair<float, float> After(double seconds) {
    rt.StepSeconds(seconds);
    return {first->Intensity(), second->Intensity()};
  }

  engine::Runtime rt;
  engine::Light* first = nullptr;
  engine::Light* second = nullptr;
  engine::ParticleSystem* particles = nullptr;
};

TEST_F(CFXRootTest, OnlyWhatIsActiveAtCreationIsGathered) {
  CFXRoot& fx = Make(LightType::None);
  EXPECT_EQ(fx.Lights().size(), 2u);
  EXPECT_EQ(fx.ParticleSystems().size(), 1u);
}

TEST_F(CFXRootTest, WithoutShackOnlyTheParticlesArePlayedPausedAndStopped) {
  for (LightType type : {LightType::None, LightType::Enhance, LightType::Decrease}) {
    SCOPED_TRACE(static_cast<int>(type));
    CFXRoot& fx = Make(type);
    fx.PlayParticleSystem();
    EXPECT_TRUE(particles->IsPlaying());
    fx.PauseParticleSystem();
    EXPECT_TRUE(particles->IsPaused());
    fx.StopParticleSystem();
    EXPECT_TRUE(particles->IsStopped());
    EXPECT_FALSE(fx.LightSequence().IsActive());
    EXPECT_EQ(After(1.0), std::make_pair(0.2f, 0.2f));
    EXPECT_FALSE(engine::Log::Contains("QX==>Light Complete"));
  }
}

TEST_F(CFXRootTest, TheLightsFlickerInTurnAndTheSecondLoopRunsBackward) {
  CFXRoot& fx = Make(LightType::Shack, 2);
  fx.PlayParticleSystem();
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_FLOAT_EQ(fx.LightSequence().Duration(), 4.0f) << "two lights, up and down, two loops";
  // One loop: L1 up, L1 down, L2 up, L2 down, half a second each. Samples fall inside steps.
  auto [l1, l2] = After(0.25);
  EXPECT_GT(l1, 0.5f);
  EXPECT_NEAR(l2, 0.2f, 1e-4f) << "L2 waits its turn";
  std::tie(l1, l2) = After(1.0);
  EXPECT_NEAR(l1, 0.2f, 1e-4f);
  EXPECT_GT(l2, 0.5f);
  // A quarter into the second loop: run forward it would be L1 rising again; run backward
  // it is L2 coming back up from its fall.
  std::tie(l1, l2) = After(1.0);
  EXPECT_NEAR(l1, 0.2f, 1e-4f);
  EXPECT_GT(l2, 0.5f);
  EXPECT_FALSE(engine::Log::Contains("QX==>Light Complete"));

  // Running out of loops ends the flicker as a kill does: the lights go dark.
  rt.StepSeconds(1.9);
  EXPECT_TRUE(engine::Log::Contains("QX==>Light Complete"));
  EXPECT_EQ(After(0.6), std::make_pair(0.0f, 0.0f));
}

TEST_F(CFXRootTest, AStopWithoutPlayBuildsTheFlickerKillsItAndFadesTheLights) {
  CFXRoot& fx = Make(LightType::Shack, -1);
  fx.StopParticleSystem();
  EXPECT_TRUE(engine::Log::Contains("QX==>Light Complete"));
  EXPECT_EQ(After(0.6), std::make_pair(0.0f, 0.0f));

  // The next play builds a new flicker; a pause holds it where it stands.
  engine::Log::ClearCaptured();
  fx.PlayParticleSystem();
  rt.StepSeconds(0.25);
  fx.PauseParticleSystem();
  const float held = first->Intensity();
  EXPECT_GT(held, 0.0f);
  EXPECT_EQ(After(1.0).first, held);
  EXPECT_TRUE(fx.LightSequence().IsActive());
  EXPECT_FALSE(engine::Log::Contains("QX==>Light Complete"));
}

}  // namespace
