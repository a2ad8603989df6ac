#include "app/Commands.h"

#include "app/EventReporter.h"
#include "app/GameHost.h"
#include "app/GameplayReporter.h"
#include "app/Scenes.h"
#include "app/ScriptRunner.h"
#include "app/ShotWriter.h"
#include "app/Window.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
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
  std::unique_ptr<ShotWriter> shots;
  if (!options.shots.empty()) {
    std::string error;
    shots = ShotWriter::Open({.folder = options.shots, .every = options.shotEvery}, error);
    if (!shots) {
      std::fprintf(stderr, "ragfling: cannot write shots: %s\n", error.c_str());
      return 1;
    }
  }
  if (!options.script.empty()) return RunScriptFile(options.script, host, shots.get());

  GameHost game(host);
  EventReporter reporter(stdout);
  GameplayReporter gameplay(game.Runtime(), stdout);
  game.SetFrameObserver([&reporter, &gameplay, shots = shots.get()] {
    reporter.Observe();
    gameplay.Observe();
    if (shots) shots->AfterFrame();
  });
  if (shots) shots->ListenTo(reporter);
  std::printf("ragfling: save %s\n", host.save.string().c_str());
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  if (host.scene.empty() && !GameHost::HasBootScene()) std::puts("ragfling: no game content yet; running an empty runtime");
  game.StepSeconds(host.scene.empty() || host.scene == kGameSceneName ? kIdleSeconds : kDemoSeconds);
  if (shots) shots->Finish(stdout);
  game.Quit();
  gameplay.PrintSummary();
  std::printf("ragfling: quit after %lld frames\n", static_cast<long long>(engine::Time::FrameCount()));
  return 0;
}

namespace {

// The frame drawn for a window: the game's shape, as large as the window's surface holds.
void FitFrame(const Window& window, int& width, int& height) {
  const engine::Rect fit = engine::SceneRenderer::FitRect(engine::Screen::Width(), engine::Screen::Height(),
                                                          window.SurfaceWidth(), window.SurfaceHeight());
  width = std::max(1, static_cast<int>(fit.width));
  height = std::max(1, static_cast<int>(fit.height));
}

}  // namespace

int Play(const PlayOptions& options) {
  std::string error;
  if (!options.scene.empty() && !FindBootableScene(options.scene, error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  // Made first so it is torn down last: the renderer's GL objects and the game go before it.
  auto window = Window::Open("Ragdoll Fling", error);
  if (!window) {
    std::fprintf(stderr, "ragfling: %s\n(without a display, `ragfling run --shots DIR` draws the game into PNG files)\n",
                 error.c_str());
    return 1;
  }
  std::shared_ptr<engine::SceneRenderer> renderer;
  try {
    renderer = std::make_shared<engine::SceneRenderer>();
  } catch (const engine::RenderError& e) {
    std::fprintf(stderr, "ragfling: %s\n", e.what());
    return 1;
  }
  HostOptions host{.save = SavePath(options.save), .dev = options.dev, .seed = options.seed, .scene = options.scene};
  GameHost game(host);
  EventReporter reporter(stdout);
  GameplayReporter gameplay(game.Runtime(), stdout);
  game.SetFrameObserver([&reporter, &gameplay] {
    reporter.Observe();
    gameplay.Observe();
  });
  std::printf("ragfling: %s\nragfling: save %s\n", window->Description().c_str(), host.save.string().c_str());
  int width = 0, height = 0;
  FitFrame(*window, width, height);
  auto& render = game.Runtime().Module<engine::RenderSystem>();
  render.Attach(renderer, width, height);
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  window->FrameSeconds();
  int status = 0;
  try {
    while (window->PumpEvents() && !engine::Application::QuitRequested()) {
      FitFrame(*window, width, height);
      render.SetFrameSize(width, height);
      game.StepFrame(static_cast<float>(window->FrameSeconds()));
      renderer->Present(window->SurfaceWidth(), window->SurfaceHeight());
      window->Swap();
    }
  } catch (const engine::RenderError& e) {
    // The game is still sound; quit it properly so the save is kept.
    std::fprintf(stderr, "ragfling: drawing failed: %s\n", e.what());
    status = 1;
  }
  game.Quit();
  gameplay.PrintSummary();
  std::printf("ragfling: quit after %lld frames; saved %s\n", static_cast<long long>(engine::Time::FrameCount()),
              host.save.string().c_str());
  return status;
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
