#include "app/Commands.h"

#include "app/EventReporter.h"
#include "app/GameHost.h"
#include "app/GameplayReporter.h"
#include "app/Scenes.h"
#include "app/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace app {

std::filesystem::path SavePath(const std::string& given) {
  if (!given.empty()) return given;
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / "ragfling" / "save.db";
}

// Without a player the run boots, idles for a little while so timed start-up work settles,
// and quits: it shows the boot and ends on its own.
constexpr double kIdleSeconds = 2.0;
// A demo scene plays itself out: long enough for its walkers to cross the arena.
constexpr double kDemoSeconds = 15.0;

int Run(const RunOptions& options) {
  HostOptions host{.save = SavePath(options.save), .dev = options.dev, .seed = options.seed, .maxFrames = options.maxFrames,
                   .scene = options.scene, .profile = options.profile};
  // A mistyped scene name is refused before the save is opened or anything is built.
  if (std::string error; !options.scene.empty() && !FindBootableScene(options.scene, error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  if (options.autoplay) std::puts("ragfling: the autoplay bot is not available yet; nothing is played");
  if (!options.shots.empty()) std::puts("ragfling: frame shots are not available yet; no PNG is written");
  if (!options.script.empty()) return RunScriptFile(options.script, host);

  GameHost game(host);
  EventReporter reporter(stdout);
  GameplayReporter gameplay(game.Runtime(), stdout);
  game.SetFrameObserver([&reporter, &gameplay] {
    reporter.Observe();
    gameplay.Observe();
  });
  std::printf("ragfling: save %s\n", host.save.string().c_str());
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  if (host.scene.empty() && !GameHost::HasBootScene()) std::puts("ragfling: no game content yet; running an empty runtime");
  game.StepSeconds(host.scene.empty() || host.scene == kGameSceneName ? kIdleSeconds : kDemoSeconds);
  game.Quit();
  gameplay.PrintSummary();
  std::printf("ragfling: quit after %lld frames\n", static_cast<long long>(engine::Time::FrameCount()));
  return 0;
}

int SaveShow(const std::string& savePath) {
  auto path = SavePath(savePath);
  auto store = engine::PreferenceStore::Open(path);
  auto entries = store->Entries();
  std::printf("save %s: %zu key(s)\n", path.string().c_str(), entries.size());
  for (const auto& e : entries)
    std::printf("%s (%s) = %s\n", e.key.c_str(), std::string(engine::PreferenceTypeName(e.type)).c_str(), e.value.c_str());
  return 0;
}

int SaveReset(const std::string& savePath) {
  auto path = SavePath(savePath);
  auto store = engine::PreferenceStore::Open(path);
  auto entries = store->Entries();
  std::printf("removing %zu key(s) from %s\n", entries.size(), path.string().c_str());
  for (const auto& e : entries) std::printf("  %s = %s\n", e.key.c_str(), e.value.c_str());
  store->DeleteAll();
  store->Flush();
  return 0;
}

}  // namespace app
