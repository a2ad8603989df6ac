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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "kit/fight/RagdollPuppet.h"

namespace {

// Profiled after the timed frames rather than during them: the profile reads the clock twice
// a phase, which the timed figure should not carry.
constexpr int kProfiledFrames = 600;
std::string lastProfile;

constexpr const char* kToTheBattle = R"(save clear
save set-int IsFirstLoad 1
save set-int CurrentGold 100
seed 7
boot
click UIRoot/MainMenuPanel(Clone)/TapToStart
click UIRoot/GamePanel(Clone)/Boxes/Box0
seconds 9
tap-world SceneRoot/Level01(Clone)/Slots/Slot0
seconds 1.5
click UIRoot/GamePanel(Clone)/NextButton
tap-world SceneRoot/Level01(Clone)/Slots/Slot0
seconds 1.5
click UIRoot/GamePanel(Clone)/FightButton
seconds 1.6
call SceneRoot/Level01(Clone)/PlayerFighter/Character:RagdollPuppet.Damage -20000
call SceneRoot/Level01(Clone)/EnemyFighter/Character:RagdollPuppet.Damage -20000
drag 300 800 650 1150 0.2
seconds 1
)";

// Sound through the output library's silent driver, unless the caller picked another; cues
// are not logged, as in a release build.
bool OpenSound() {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  engine::Application::SetDevelopmentBuild(false);
  return engine::Audio::Open();
}

void BattleFrame(benchmark::State& state, bool sound) {
  if (sound && !OpenSound()) {
    state.SkipWithError("no audio output to play through");
    return;
  }
  const auto save = std::filesystem::temp_directory_path() / "ragfling-battle-bench.db";
  std::filesystem::remove(save);
  // Far more frames than any run of this benchmark steps.
  app::GameHost host(app::HostOptions{.save = save, .maxFrames = 100'000'000});
  std::FILE* quiet = std::fopen("/dev/null", "w");
  const auto script = app::ParseScript("battle", kToTheBattle);
  const bool played = script.errors.empty() && app::ScriptRunner(host, "battle", quiet, quiet).Run(script.commands) == 0;
  std::fclose(quiet);
  if (!played) {
    state.SkipWithError("the level could not be played to the battle");
    return;
  }
  using Scripts::KestGameKit::Tumblebout::RagdollPuppet;
  RagdollPuppet* fighters[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* character = host.Runtime().Find(std::string("SceneRoot/Level01(Clone)/") +
                                          (i == 0 ? "PlayerFighter" : "EnemyFighter") + "/Character");
    fighters[i] = character ? character->GetComponent<RagdollPuppet>() : nullptr;
    if (!fighters[i]) {
      state.SkipWithError("the level has no fighters");
      return;
    }
  }
  // A minute of fighting takes about 1500 health; healing both every ten seconds keeps the
  // fight going however long the run, and counts the health lost to show blows were traded.
  float lost = 0.0f;
  long long frame = 0;
  for (auto _ : state) {
    host.StepFrames(1);
    if (++frame % 600 == 0)
      for (RagdollPuppet* fighter : fighters) {
        lost += 9999.0f - fighter->curHP;
        fighter->Damage(-20000.0f);
      }
  }
  state.counters["health_lost_per_minute"] = lost * 3600.0f / static_cast<float>(frame);

  for (RagdollPuppet* fighter : fighters) fighter->Damage(-20000.0f);
  engine::Runtime& runtime = host.Runtime();
  runtime.ClearProfile();
  runtime.SetProfiling(true);
  host.StepFrames(kProfiledFrames);
  runtime.SetProfiling(false);
  lastProfile = runtime.Profile().Report();
  host.Quit();
  std::filesystem::remove(save);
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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!lastProfile.empty()) std::fputs(lastProfile.c_str(), stdout);
  return 0;
}
