#include "app/Commands.h"

#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "app/InputRecorder.h"
#include "app/LiveReload.h"
#include "app/ObjectPath.h"
#include "app/PointerQueue.h"
#include "app/RunReport.h"
#include "app/Scenes.h"
#include "app/ScriptRunner.h"
#include "app/ShotWriter.h"
#include "app/Window.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/content/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/store/Prefs.h"
#include "game/GameManager.h"
#include "kit/data/MyPlayerPref.h"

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
  std::unique_ptr<ShotWriter> shots;
  if (!options.shots.empty()) {
    std::string error;
    shots = ShotWriter::Open({.folder = options.shots, .every = options.shotEvery}, error);
    if (!shots) {
      std::fprintf(stderr, "ragfling: cannot write shots: %s\n", error.c_str());
      return 1;
    }
  }
  if (options.autoplay) return Autoplay(options, host, shots.get());
  if (!options.script.empty()) return RunScriptFile(options.script, host, shots.get());

  GameHost game(host);
  RunReport report(game, shots.get());
  std::printf("ragfling: save %s\n", host.save.string().c_str());
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  game.StepSeconds(host.scene.empty() || host.scene == kGameSceneName ? kIdleSeconds : kDemoSeconds);
  // A shot that could not be written is a failed run, though the game itself went well.
  const int status = shots && !shots->Finish(stdout) ? 1 : 0;
  game.Quit();
  report.PrintSummary();
  std::printf("ragfling: quit after %lld frames\n", static_cast<long long>(engine::Time::FrameCount()));
  return ReportSaveProblem(host.save, status);
}

namespace {

// What a replay of the recording must end with: the saved progress and the gold in hand.
std::vector<std::string> FinalExpectations(const engine::Runtime& runtime) {
  std::vector<std::string> lines;
  for (const char* key : {"CurrentGold", "CurrentLevel"}) {
    const std::string stored = Scripts::KestGameKit::Data::MyPlayerPref::FormatKey(key);
    for (const auto& e : engine::Prefs::Current().Entries())
      if (e.key == stored) lines.push_back("expect save " + std::string(key) + " == " + e.value);
  }
  if (auto* manager = ::GameManager::Instance())
    lines.push_back("expect GameManager:GameManager.gold == " + std::to_string(manager->gold));
  // Where the player's fighter ended up: physics replayed frame for frame puts it there again.
  for (auto* fighter : MatchPath(runtime, "SceneRoot/*/PlayerFighter")) {
    if (!fighter->ActiveInHierarchy()) continue;
    std::string path = fighter->Name();
    for (auto* t = fighter->GetTransform().Parent(); t; t = t->Parent()) path = t->GameObject().Name() + "/" + path;
    if (auto text = fighter->GetTransform().FieldText("localPosition"))
      lines.push_back("expect " + path + ":Transform.localPosition == " + *text);
  }
  return lines;
}

// Closes the recording with the run's end and writes it; says where it went, or why not.
bool FinishRecording(InputRecorder& recorder, GameHost& game, const std::string& path, const char* wroteLine) {
  recorder.End(game.FramesStepped(), FinalExpectations(game.Runtime()));
  std::string error;
  if (!recorder.Write(path, error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return false;
  }
  std::printf("%s %s\n", wroteLine, path.c_str());
  return true;
}

}  // namespace

int Autoplay(const RunOptions& options, const HostOptions& host, ShotWriter* shots) {
  GameHost game(host);
  RunReport report(game, shots);
  std::printf("ragfling: save %s\nautoplay: %d level(s), seed %u\n", host.save.string().c_str(), options.levels,
              options.seed);
  // The save as the boot finds it, for the recording's set-up.
  const auto saveBefore = engine::Prefs::Current().Entries();
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  std::optional<InputRecorder> recorder;
  if (!options.record.empty()) {
    recorder.emplace(options.seed, saveBefore, Scripts::KestGameKit::Data::MyPlayerPref::FormatKey(""));
    recorder->Boot(game.FramesStepped());
  }
  const FlingPolicy policy = ParseFlingPolicy(options.policy).value_or(FlingPolicy::Bot);
  int status = AutoplayBot(game, stdout, recorder ? &*recorder : nullptr, policy, options.seed).Play(options.levels);
  if (recorder && !FinishRecording(*recorder, game, options.record, "autoplay: recorded the run's input in")) status = 1;
  if (shots && !shots->Finish(stdout)) status = 1;
  game.Quit();
  report.PrintSummary();
  std::printf("ragfling: quit after %lld frames\n", static_cast<long long>(engine::Time::FrameCount()));
  return ReportSaveProblem(host.save, status);
}

int ReportSaveProblem(const std::filesystem::path& save, int status) {
  auto problem = engine::Prefs::Current().SaveProblem();
  if (!problem) return status;
  // After everything the run printed, so it is the last word.
  std::fflush(stdout);
  std::fprintf(stderr, "ragfling: this run's progress could not all be saved to %s (%s)\n", save.string().c_str(),
               problem->c_str());
  return 1;
}

namespace {

// A stall or a slow machine is not made up for in a burst of frames (each of which draws):
// the game slows down instead.
constexpr double kMostOwed = 2.0 * engine::Runtime::kDefaultFrameDelta;

void InjectPointer(const PointerEvent& e) {
  if (e.verb == "press") engine::Input::InjectPress(e.position);
  if (e.verb == "move") engine::Input::InjectMove(e.position);
  if (e.verb == "release") engine::Input::InjectRelease(e.position);
}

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
  // A window plays for as long as it is open unless told otherwise; the headless runs' limit
  // would freeze the game after ten minutes.
  HostOptions host{.save = SavePath(options.save), .dev = options.dev, .seed = options.seed,
                   .maxFrames = options.maxFrames > 0 ? options.maxFrames : std::numeric_limits<long long>::max(),
                   .scene = options.scene};
  GameHost game(host);
  RunReport report(game);
  std::printf("ragfling: %s\nragfling: save %s\n", window->Description().c_str(), host.save.string().c_str());
  int width = 0, height = 0;
  FitFrame(*window, width, height);
  auto& render = game.Runtime().Module<engine::RenderSystem>();
  render.Attach(renderer, width, height);
  // Before the boot, so the menu's sound button shows it; the saved choice can only add to it.
  if (options.mute) engine::Audio::SetMuted(true);
  // The save as the boot finds it, for a recording's set-up.
  const auto saveBefore = engine::Prefs::Current().Entries();
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  // A recorded game runs in whole frames of the default length, as a replay will, as many as
  // the time that passed holds, and takes the mouse's events one a frame.
  std::optional<InputRecorder> recorder;
  PointerQueue pointer;
  if (!options.record.empty()) {
    recorder.emplace(options.seed, saveBefore, Scripts::KestGameKit::Data::MyPlayerPref::FormatKey(""));
    recorder->Boot(game.FramesStepped());
    window->SetPointerSink([&pointer](std::string_view verb, engine::Vector2 p) { pointer.Push(verb, p); });
  }
  std::optional<LiveReload> watch;
  if (options.watch) {
    watch.emplace(game, stdout);
    std::printf("ragfling: watching %s; a changed file restarts the scene\n",
                engine::Resources::ContentRoot().string().c_str());
  }
  // Only a window plays sound: headless runs are silent. No device is no sound, nothing more.
  engine::Audio::Open();
  struct AudioCloser {
    ~AudioCloser() { engine::Audio::Close(); }
  } audioCloser;
  window->FrameSeconds();
  double owed = 0.0;
  int status = 0;
  try {
    while (window->PumpEvents() && !engine::Application::QuitRequested() && !game.FrameLimitReached()) {
      FitFrame(*window, width, height);
      render.SetFrameSize(width, height);
      if (recorder) {
        owed = std::min(owed + window->FrameSeconds(), kMostOwed);
        for (; owed >= engine::Runtime::kDefaultFrameDelta; owed -= engine::Runtime::kDefaultFrameDelta) {
          if (auto e = pointer.Pop()) {
            recorder->Pointer(e->verb, e->position, game.FramesStepped());
            InjectPointer(*e);
          }
          game.StepFrames(1);
        }
      } else {
        game.StepFrame(static_cast<float>(window->FrameSeconds()));
      }
      if (watch) watch->AfterFrame();
      renderer->Present(window->SurfaceWidth(), window->SurfaceHeight());
      window->Swap();
    }
  } catch (const engine::RenderError& e) {
    // The game is still sound; quit it properly so the save is kept.
    std::fprintf(stderr, "ragfling: drawing failed: %s\n", e.what());
    status = 1;
  }
  if (recorder && !FinishRecording(*recorder, game, options.record, "ragfling: recorded the game's input in")) status = 1;
  game.Quit();
  report.PrintSummary();
  std::printf("ragfling: quit after %lld frames; saved %s\n", static_cast<long long>(engine::Time::FrameCount()),
              host.save.string().c_str());
  return ReportSaveProblem(host.save, status);
}

int SaveShow(const std::string& savePath) {
  auto path = SavePath(savePath);
  std::string error;
  bool unmade = false;
  auto rows = engine::PreferenceStore::ReadRows(path, error, &unmade);
  if (!rows) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  if (unmade) {
    std::printf("save %s: 0 key(s); the file is empty (never finished being made), and the game starts it afresh\n",
                path.string().c_str());
    return 0;
  }
  std::printf("save %s: %zu key(s)\n", path.string().c_str(), rows->size());
  for (const auto& row : *rows) std::printf("%s (%s) = %s\n", row.key.c_str(), row.type.c_str(), row.value.c_str());
  return 0;
}

int SaveReset(const std::string& savePath) {
  auto path = SavePath(savePath);
  // Nothing to clear is no reason to make a file.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    std::printf("no save at %s; nothing to remove\n", path.string().c_str());
    return 0;
  }
  engine::Prefs::Open(path);
  auto& store = engine::Prefs::Current();
  auto entries = store.Entries();
  std::printf("removing %zu key(s) from %s\n", entries.size(), path.string().c_str());
  for (const auto& e : entries) std::printf("  %s = %s\n", e.key.c_str(), e.value.c_str());
  store.DeleteAll();
  store.Flush();
  if (auto problem = store.SaveProblem()) {
    std::fprintf(stderr, "ragfling: the save %s could not be cleared (%s)\n", path.string().c_str(), problem->c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
