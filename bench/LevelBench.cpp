#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/GameHost.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using Scripts::KestGameKit::Scene::BaseScene;
using Scripts::KestGameKit::Scene::OriginScene;

// The levels' layers are named in the project settings.
void Setup() {
  engine::Log::SetEcho(false);
  game::RegisterAllTypes();
  std::string error;
  if (!app::ApplyProjectSettings(error)) std::abort();
}

// One level copy made from the shipped template and entered as the game does: the boxes dealt,
// the owned keys loaded. The copy entered before it is quit and destroyed outside the timing.
void BM_InstantiateAndEnterLevel(benchmark::State& state) {
  Setup();
  engine::Runtime rt;
  const SceneObject& level = engine::Resources::RequireTemplate("templates/levels/Level01");
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  for (auto _ : state) {
    SceneObject& copy = engine::Instantiate(level);
    auto* scene = copy.GetComponent<OriginScene>();
    scenes->LoadScene(scene->SceneKey(), Ref<BaseScene>(scene), true);
    state.PauseTiming();
    rt.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateAndEnterLevel)->Unit(benchmark::kMillisecond);

// A frame of the box show: the level entered and a box opening, its tweens running.
void BM_BoxShowFrame(benchmark::State& state) {
  Setup();
  engine::Runtime rt;
  SceneObject& copy = engine::Instantiate(engine::Resources::RequireTemplate("templates/levels/Level01"));
  auto* scene = copy.GetComponent<OriginScene>();
  Scripts::KestGameKit::Manager::SceneManager::Instance()->LoadScene(scene->SceneKey(), Ref<BaseScene>(scene), true);
  scene->SelectBlindBox(0);
  rt.StepSeconds(4.0);  // into the items' flight, where the most tweens run at once
  for (auto _ : state) rt.Step();
}
// Sixty frames: one second of the show, all of it inside the flight and the box leaving.
BENCHMARK(BM_BoxShowFrame)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
