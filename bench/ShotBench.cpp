// What a `--shots` frame costs to write: one battle frame of the first level, drawn headless at
// 540 x 960 and read back once, then encoded to a PNG file over and over. The reference is stb's
// encoder on the same pixels, written to the same folder in the same run. The counters give the
// file size each encoder made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <stb_image_write.h>

#include "support/BattleScript.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/render/FrameImage.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"

namespace {

namespace fs = std::filesystem;


struct Shot {
  std::optional<engine::FrameImage> frame;
  std::string error;
};

// The battle played once by script and drawn once; every case encodes these same pixels.
const Shot& BattleShot() {
  static const Shot shot = [] {
    Shot s;
    const auto save = fs::temp_directory_path() / "ragfling-shot-bench.db";
    fs::remove(save);
    app::GameHost host(app::HostOptions{.save = save});
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const auto script = app::ParseScript("battle", bench::ToTheBattle());
    const bool played = script.errors.empty() && app::ScriptRunner(host, "battle", quiet, quiet).Run(script.commands) == 0;
    std::fclose(quiet);
    if (!played) {
      s.error = "the level could not be played to the battle";
      return s;
    }
    auto context = engine::CreateHeadlessContext(s.error);
    if (!context) return s;
    engine::SceneRenderer renderer;
    renderer.Render(540, 960);
    s.frame = renderer.ReadFrame();
    return s;
  }();
  return shot;
}

fs::path OutFile(const char* name) { return fs::temp_directory_path() / name; }

void BM_EncodeShotStbReference(benchmark::State& state) {
  const Shot& shot = BattleShot();
  if (!shot.frame) return state.SkipWithError(shot.error.c_str());
  const auto& f = *shot.frame;
  const auto file = OutFile("ragfling-bench-shot-stb.png");
  for (auto _ : state)
    if (!stbi_write_png(file.c_str(), f.width, f.height, 4, f.rgba.data(), f.width * 4)) state.SkipWithError("stb write failed");
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_EncodeShotStbReference)->Unit(benchmark::kMillisecond);

void BM_EncodeShot(benchmark::State& state) {
  const Shot& shot = BattleShot();
  if (!shot.frame) return state.SkipWithError(shot.error.c_str());
  const auto file = OutFile("ragfling-bench-shot.png");
  std::string error;
  for (auto _ : state)
    if (!shot.frame->WritePng(file, error)) state.SkipWithError(error.c_str());
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_EncodeShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
