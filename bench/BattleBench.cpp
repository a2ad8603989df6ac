// One frame of a battle in the first level, through the whole game: both puppets following
// their characters and trading blows, the melee attackers, the enemy's jump loop with its aim
// line, the fighters' life bars and damage numbers, the game page and every running tween.
// The level is played to the battle by the same script commands a player's touches make;
// both fighters are then healed to the health cap so the fight goes on for the whole run.
// Target: under 0.5 ms a frame on one core. After the runs the program prints where a frame's
// time goes, phase by phase, from the runtime's frame profile of the last run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "kit/fight/RagdollPuppet.h"

namespace {

// Profiled after the timed frames rather than during them: the profile reads the clock twice
// a phase, which the timed figure should not carry.
constexpr int kProfiledFrames = 600;
std::string lastProfile;

// The level played to the battle; the web page's benchmark plays the same file.
std::string ToTheBattle() {
  std::ifstream in(RAGFLING_BATTLE_SCRIPT);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BattleFrame(benchmark::State& state) {
  const auto save = std::filesystem::temp_directory_path() / "ragfling-battle-bench.db";
  std::filesystem::remove(save);
  // Far more frames than any run of this benchmark steps.
  app::GameHost host(app::HostOptions{.save = save, .maxFrames = 100'000'000});
  std::FILE* quiet = std::fopen("/dev/null", "w");
  const auto script = app::ParseScript("battle", ToTheBattle());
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
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!lastProfile.empty()) std::fputs(lastProfile.c_str(), stdout);
  return 0;
}
