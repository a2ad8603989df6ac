#include "app/Commands.h"

#include "app/GameHost.h"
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

int Run(const RunOptions& options) {
  HostOptions host{.save = SavePath(options.save), .dev = options.dev, .seed = options.seed};
  if (!options.script.empty()) return RunScriptFile(options.script, host);

  GameHost game(host);
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  if (!GameHost::HasBootScene()) std::puts("ragfling: no game content yet; running an empty runtime");
  game.Runtime().StepSeconds(2.0);
  std::printf("ragfling: stepped %lld frames; quitting\n", static_cast<long long>(engine::Time::FrameCount()));
  game.Quit();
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
