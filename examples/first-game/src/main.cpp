// First Game: one scene of spinning crates, built on the installed kit.
//   first-game [--seconds S] [--shot FILE]   headless: plays S seconds (3), optionally draws the last frame
//   first-game --window [--seconds S]        in a window, until it is closed (or S seconds pass)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameWindow.h"
#include "Spinner.h"
#include "engine/EngineTypes.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "kit/KitTypes.h"

namespace {

struct Options {
  bool window = false;
  double seconds = 0.0;  // 0: three headless, until closed in a window
  std::string shot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window") {
      options.window = true;
    } else if (arg == "--seconds" && i + 1 < argc) {
      options.seconds = std::atof(argv[++i]);
      if (!(options.seconds > 0.0)) return false;
    } else if (arg == "--shot" && i + 1 < argc) {
      options.shot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// Every type the content may name: the engine's, the kit's and this game's own.
void RegisterTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  engine::RegisterEngineTypes(registry);
  kit::RegisterKitTypes(registry);
  registry.RegisterComponent<first_game::Spinner>();
}

// The content folder is copied beside the program when it is built.
std::filesystem::path ContentFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0);
  return self.parent_path() / "content";
}

bool Boot(engine::Runtime& runtime) {
  try {
    engine::Resources::LoadScene("scenes/Main", runtime);
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "first-game: %s\n", e.what());
    return false;
  }
  return true;
}

void PrintTurns(engine::Runtime& runtime) {
  for (const char* name : {"Crate", "SmallCrate"}) {
    engine::SceneObject* object = runtime.Find(name);
    auto* spinner = object ? object->GetComponent<first_game::Spinner>() : nullptr;
    if (spinner) std::printf("first-game: %s made %d turn(s)\n", name, spinner->Turns());
  }
}

int PlayHeadless(const Options& options) {
  std::unique_ptr<engine::GraphicsContext> context;
  std::shared_ptr<engine::SceneRenderer> renderer;
  if (!options.shot.empty()) {
    std::string error;
    context = engine::CreateHeadlessContext(error);
    if (!context) {
      std::fprintf(stderr, "first-game: no headless drawing: %s\n", error.c_str());
      return 1;
    }
    renderer = std::make_shared<engine::SceneRenderer>();
  }
  int status = 0;
  {
    engine::Runtime runtime;
    if (!Boot(runtime)) return 1;
    runtime.StepSeconds(options.seconds > 0.0 ? options.seconds : 3.0);
    PrintTurns(runtime);
    if (renderer) {
      renderer->Render(540, 960);
      std::string error;
      if (renderer->ReadFrame().WritePng(options.shot, error)) {
        std::printf("first-game: drew %s\n", options.shot.c_str());
      } else {
        std::fprintf(stderr, "first-game: %s\n", error.c_str());
        status = 1;
      }
    }
    runtime.Quit();
    std::printf("first-game: quit after %lld frames\n", static_cast<long long>(engine::Time::FrameCount()));
  }
  return status;
}

int PlayInWindow(const Options& options) {
  std::string error;
  // Made first so it goes last: the renderer's GL objects need its context.
  auto window = first_game::GameWindow::Open("First Game", 540, 960, error);
  if (!window) {
    std::fprintf(stderr, "first-game: %s (without a display, run it headless)\n", error.c_str());
    return 1;
  }
  auto renderer = std::make_shared<engine::SceneRenderer>();
  engine::Runtime runtime;
  runtime.Module<engine::RenderSystem>().Attach(renderer, 540, 960);
  if (!Boot(runtime)) return 1;
  double played = 0.0;
  window->FrameSeconds();
  while (window->PumpEvents() && (options.seconds <= 0.0 || played < options.seconds)) {
    const double dt = window->FrameSeconds();
    played += dt;
    runtime.Step(static_cast<float>(dt));
    renderer->Present(window->SurfaceWidth(), window->SurfaceHeight());
    window->Swap();
  }
  PrintTurns(runtime);
  runtime.Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs("usage: first-game [--window] [--seconds S] [--shot FILE]\n", stderr);
    return 2;
  }
  RegisterTypes();
  engine::Resources::SetContentRoot(ContentFolder(argv[0]));
  // The kit's own log lines (a development build's) go to stderr as well.
  engine::Log::SetEcho(true);
  return options.window ? PlayInWindow(options) : PlayHeadless(options);
}
