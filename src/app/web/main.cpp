// The game as a web page. The page plays the game in its canvas, or, given ?script=NAME,
// runs that script as `ragfling run --script NAME` does and prints the same lines to the
// browser's console; ?bench=bench/battle.run&frames=N times battle frames (bench/web_bench.mjs).
// ?seed=N seeds a game or a script, as --seed does, and ?dev=1 writes the kit's log,
// as --dev does.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/web/BrowserSave.h"
#include "app/web/PageGame.h"
#include "engine/app/Collation.h"
#include "engine/app/Text.h"
#include "engine/content/Resources.h"
#include "engine/store/Prefs.h"

namespace {

// Where the page's data file puts the content folder.
constexpr const char* kContent = "/content";
// A scripted run starts from a save of its own, as a run given a fresh --save does, and
// leaves the player's save alone.
constexpr const char* kScriptSave = "/tmp/script-save.db";

// The page address's ?NAME=VALUE, decoded; empty when absent.
EM_JS(char*, PageParameter, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});

std::string Parameter(const char* name) {
  char* value = PageParameter(name);
  if (!value) return {};
  std::string text(value);
  std::free(value);
  return text;
}

// Tells the page (and a test driving it) how a scripted run ended.
EM_JS(void, ScriptFinished, (int status), {
  Module.scriptStatus = status;
  if (Module.onScriptFinished) Module.onScriptFinished(status);
});

bool Dev() { return Parameter("dev") == "1"; }

// Hands a benchmark's figure (or why there is none) to whatever drives the page.
EM_JS(void, BenchFinished, (double frameMicros, int frames), {
  Module.benchResult = {frameMicros: frameMicros, frames: frames};
});
EM_JS(void, BenchFailed, (const char* why), {
  Module.benchResult = {error: UTF8ToString(why)};
});

uint32_t Seed() {
  const std::string text = Parameter("seed");
  uint32_t seed = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || (problem == std::errc() && end == text.data() + text.size())) return seed;
  std::fprintf(stderr, "ragfling: ?seed=%s is not a whole number from 0 to 4294967295; seed 0\n", text.c_str());
  return 0;
}

void RunNamedScript(const std::string& path) {
  app::HostOptions host{.save = kScriptSave, .dev = Dev(), .seed = Seed()};
  std::error_code ec;
  std::filesystem::remove(kScriptSave, ec);
  const int status = app::RunScriptFile(path, host);
  std::fflush(stdout);
  std::fflush(stderr);
  ScriptFinished(status);
}

// A named file from the page's file system when it is there (content/... names a content
// file, as it does beside the native program); otherwise fetched from the page's server to
// the same relative name, so a script's lines name it as the native run does. `use` gets the
// name once the file is there; a file that cannot be had is said, and `failed` is called.
void WithFile(const std::string& name, std::function<void(const std::string&)> use, std::function<void()> failed) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(name, ec)) return use(name);
  struct Fetch {
    std::string name;
    std::function<void(const std::string&)> use;
    std::function<void()> failed;
  };
  emscripten_async_wget_data(
      name.c_str(), new Fetch{name, std::move(use), std::move(failed)},
      [](void* arg, void* data, int size) {
        std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(arg));
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::path("/") / fetch->name;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream(file, std::ios::binary).write(static_cast<const char*>(data), size);
        fetch->use(fetch->name);
      },
      [](void* arg) {
        std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(arg));
        std::fprintf(stderr, "%s: cannot read the file (neither in the page's content nor on its server)\n",
                     fetch->name.c_str());
        fetch->failed();
      });
}

void RunScript(const std::string& name) {
  WithFile(name, RunNamedScript, [] { ScriptFinished(1); });
}

// The benchmark of a battle frame: the file plays the level to its battle, then `frames`
// frames are timed, both fighters healed before every 600 so the fight goes on, as the native
// BattleBench does. The mean frame is printed and handed to the page as Module.benchResult.
void RunBattleBench(const std::string& path, int frames) {
  std::error_code ec;
  std::filesystem::remove(kScriptSave, ec);
  app::GameHost host(app::HostOptions{.save = kScriptSave, .maxFrames = 100'000'000});
  std::FILE* quiet = std::fopen("/dev/null", "w");
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  const auto battle = app::ParseScript(path, text.str());
  const auto heal = app::ParseScript("heal", "call SceneRoot/Level01(Clone)/PlayerFighter/Character:RagdollPuppet.Damage -20000\n"
                                             "call SceneRoot/Level01(Clone)/EnemyFighter/Character:RagdollPuppet.Damage -20000\n");
  app::ScriptRunner runner(host, path, quiet, quiet);
  if (!battle.errors.empty() || runner.Run(battle.commands) != 0) {
    std::fprintf(stderr, "%s: the level could not be played to the battle\n", path.c_str());
    std::fclose(quiet);
    return BenchFailed("the level could not be played to the battle");
  }
  double spent = 0.0;
  int stepped = 0;
  while (stepped < frames) {
    app::ScriptRunner(host, "heal", quiet, quiet).Run(heal.commands);
    const int chunk = std::min(600, frames - stepped);
    const double start = emscripten_get_now();
    host.StepFrames(chunk);
    spent += emscripten_get_now() - start;
    stepped += chunk;
  }
  std::fclose(quiet);
  host.Quit();
  const double micros = spent * 1000.0 / std::max(1, stepped);
  std::printf("battle frame: %.1f us (mean of %d frames)\n", micros, stepped);
  BenchFinished(micros, stepped);
}

// The page's game, for the calls below.
app::PageGame*& ThePage() {
  static app::PageGame* page = nullptr;
  return page;
}

void Play() {
  // The page plays until its tab closes; nothing tears it down before.
  auto* page = new app::PageGame();
  ThePage() = page;
  std::string error;
  app::HostOptions host{.save = std::string(app::BrowserSave::kFolder) + "/save.db", .dev = Dev(), .seed = Seed(),
                        .maxFrames = std::numeric_limits<long long>::max()};
  if (!page->Open(host, error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    EM_ASM({ if (Module.onFailed) Module.onFailed(); });
    return;
  }
  emscripten_set_main_loop_arg([](void* p) { static_cast<app::PageGame*>(p)->Frame(); }, page, 0, false);
}

}  // namespace

// For whatever drives the page from outside (a test, a tool), through Module.ccall: what a
// script's commands see, read without changing the game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RagflingWhereIs(const char* path) {
  static std::string answer;
  answer = ThePage() && path ? ThePage()->WhereIs(path) : std::string();
  return answer.c_str();
}

// The drag the built-in bot would make now: "fromX fromY toX toY", empty outside a fight.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RagflingAimedDrag() {
  static std::string answer;
  answer = ThePage() ? ThePage()->AimedDrag() : std::string();
  return answer.c_str();
}

// The save as `ragfling save show` lists it: a line "key = value" for each stored key.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RagflingSaveEntries() {
  static std::string answer;
  answer.clear();
  for (const auto& e : engine::Prefs::Current().Entries()) answer += e.key + " = " + e.value + "\n";
  return answer.c_str();
}

// Texts (one a line) in the kit's culture-aware order, which the page asks of the browser.
extern "C" EMSCRIPTEN_KEEPALIVE const char* RagflingCollationSort(const char* lines) {
  static std::string answer;
  std::vector<std::string> texts = engine::text::Split(lines ? lines : "", '\n');
  engine::text::CollationSort(texts);
  answer.clear();
  for (const auto& t : texts) answer += t + "\n";
  return answer.c_str();
}

int main() {
  engine::Resources::SetContentRoot(kContent);
  app::BrowserSave::Load([] {
    if (const std::string bench = Parameter("bench"); !bench.empty()) {
      const int frames = std::max(1, std::atoi(Parameter("frames").c_str()));
      return WithFile(bench, [frames](const std::string& path) { RunBattleBench(path, frames); },
                      [] { BenchFailed("no benchmark file"); });
    }
    const std::string script = Parameter("script");
    if (script.empty()) return Play();
    RunScript(script);
  });
  return 0;
}
