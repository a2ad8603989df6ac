// One frame of a battle in the first level, through the whole game: both puppets following
// their characters and trading blows, the melee attackers, the enemy's jump loop with its aim
// line, the fighters' life bars and damage numbers, the game page and every running tween.
// The level is played to the battle by the same script commands a player's touches make;
// both fighters are then healed to the health cap so the fight goes on for the whole run.
// Target: under 0.5 ms a frame on one core, with the sound on too (the output library's
// silent driver mixes as a sound card would, on a thread of its own that shares the core when
// the run is pinned to one). AudioCuesOfAFrame is the sound module's own cost in a busy frame:
// two cues started. After the runs the program prints where a frame's time goes, phase by
// phase, from the runtime's frame profile of the last run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/BattleScript.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"
#include "kit/fight/RagdollPuppet.h"
#include "support/GlCallCounter.h"

namespace {

// Profiled after the timed frames rather than during them: the profile reads the clock twice
// a phase, which the timed figure should not carry.
constexpr int kProfiledFrames = 600;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
std::string lastProfile;


// Sound through the output library's silent driver, unless the caller picked another; cues
// are not logged, as in a release build.
bool OpenSound() {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  engine::Application::SetDevelopmentBuild(false);
  return engine::Audio::Open();
}

using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

// The host played to the battle, with its two fighters; empty when the level cannot be
// played there (the reason is given to `state`).
struct Battle {
  std::filesystem::path save = std::filesystem::temp_directory_path() / "ragfling-battle-bench.db";
  std::unique_ptr<app::GameHost> host;
  RagdollPuppet* fighters[2] = {};
  // A minute of fighting takes about 1500 health; healing both every ten seconds keeps the
  // fight going however long the run, and counts the health lost to show blows were traded.
  float lost = 0.0f;
  long long frame = 0;

  explicit Battle(benchmark::State& state) {
    std::filesystem::remove(save);
    // Far more frames than any run of this benchmark steps.
    host = std::make_unique<app::GameHost>(app::HostOptions{.save = save, .maxFrames = 100'000'000});
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const auto script = app::ParseScript("battle", bench::ToTheBattle());
    const bool played =
        script.errors.empty() && app::ScriptRunner(*host, "battle", quiet, quiet).Run(script.commands) == 0;
    std::fclose(quiet);
    if (!played) {
      state.SkipWithError("the level could not be played to the battle");
      host.reset();
      return;
    }
    for (int i = 0; i < 2; ++i) {
      auto* character = host->Runtime().Find(std::string("SceneRoot/Level01(Clone)/") +
                                             (i == 0 ? "PlayerFighter" : "EnemyFighter") + "/Character");
      fighters[i] = character ? character->GetComponent<RagdollPuppet>() : nullptr;
      if (!fighters[i]) {
        state.SkipWithError("the level has no fighters");
        host.reset();
        return;
      }
    }
  }
  ~Battle() {
    if (host) host->Quit();
    host.reset();
    std::filesystem::remove(save);
  }

  void Step() {
    host->StepFrames(1);
    if (++frame % 600 == 0) Heal();
  }
  void Heal() {
    for (RagdollPuppet* fighter : fighters) {
      lost += 9999.0f - fighter->curHP;
      fighter->Damage(-20000.0f);
    }
  }
  void ReportBlows(benchmark::State& state) const {
    state.counters["health_lost_per_minute"] = lost * 3600.0f / static_cast<float>(std::max(frame, 1LL));
  }
};

void BattleFrame(benchmark::State& state, bool sound) {
  if (sound && !OpenSound()) {
    state.SkipWithError("no audio output to play through");
    return;
  }
  Battle battle(state);
  if (!battle.host) {
    engine::Audio::Close();
    return;
  }
  for (auto _ : state) battle.Step();
  battle.ReportBlows(state);

  for (RagdollPuppet* fighter : battle.fighters) fighter->Damage(-20000.0f);
  engine::Runtime& runtime = battle.host->Runtime();
  runtime.ClearProfile();
  runtime.SetProfiling(true);
  battle.host->StepFrames(kProfiledFrames);
  runtime.SetProfiling(false);
  lastProfile = runtime.Profile().Report();
  engine::Audio::Close();
}
BENCHMARK_CAPTURE(BattleFrame, silent, false)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BattleFrame, with_sound, true)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void AudioCuesOfAFrame(benchmark::State& state) {
  if (!OpenSound()) {
    state.SkipWithError("no audio output to play through");
    return;
  }
  float strength = 0.5f;
  for (auto _ : state) {
    engine::Audio::Play("hit", strength);
    engine::Audio::Play("tap");
    strength = strength > 1.5f ? 0.5f : strength + 0.1f;
  }
  engine::Audio::Close();
}
BENCHMARK(AudioCuesOfAFrame)->Unit(benchmark::kMicrosecond);

// Drawing the battle as the shots and the window do: the game's frame at 540 x 960 through the
// renderer, with or without multisampling; the game's own step between frames is not timed.
// GL calls and draws are counted per frame.
void BattleRender(benchmark::State& state) {
  std::string error;
  auto context = engine::CreateHeadlessContext(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  Battle battle(state);
  if (!battle.host) return;
  engine::SceneRenderer renderer(engine::RenderSettings{.samples = static_cast<int>(state.range(0))});
  renderer.Render(kWidth, kHeight);
  renderer.Finish();
  // The first frame is the same in every run: kept in the temporary folder to compare builds.
  std::string shotError;
  renderer.ReadFrame().WritePng(std::filesystem::temp_directory_path() /
                                    ("ragfling-battle-render-" + std::to_string(state.range(0)) + ".png"),
                                shotError);
  benchsupport::CountGlCalls();
  const long long calls = benchsupport::GlCalls(), draws = benchsupport::GlDraws();
  for (auto _ : state) {
    state.PauseTiming();
    battle.Step();
    state.ResumeTiming();
    renderer.Render(kWidth, kHeight);
    renderer.Finish();
  }
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const long long c = benchsupport::GlCalls() - calls, d = benchsupport::GlDraws() - draws;
  state.counters["gl_calls"] = static_cast<double>(c) / frames;
  state.counters["draws"] = static_cast<double>(d) / frames;
  state.counters["calls/draw"] = d ? static_cast<double>(c) / static_cast<double>(d) : 0.0;
  battle.ReportBlows(state);
}
BENCHMARK(BattleRender)->Arg(4)->Arg(0)->ArgName("samples")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!lastProfile.empty()) std::fputs(lastProfile.c_str(), stdout);
  return 0;
}
