/*
 * Draws one fixed battle scene off screen at 540 x 960 and measures the cost of a frame, and of a
 * frame saved as a PNG. Each benchmark first makes sure the shared headless context exists, then
 * fills a fresh runtime with the arena, fighters, effects and UI, and hands the drawing to a scene
 * renderer. The runtime is not stepped, so the timed frames show the same scene and the figures
 * hold drawing work, not game logic. The frame benchmark also reports its GL calls and draws,
 * taken as differences between running totals.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/GlCallCounter.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

Color Hex(const char* text) {
  Color c;
  ParseColor(text, c);
  return c;
}

// The position is local to the parent, or a world position when the parent is null. The material
// is shared, not copied, so parts given the same one keep a single material between them.
void Part(Runtime& rt, SceneObject* parent, std::shared_ptr<Mesh> mesh, const Vector3& at, const Vector3& scale,
          const std::shared_ptr<Material>& material) {
  SceneObject& o = rt.CreateObject("Part", parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
  o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

// A ragdoll's worth of primitives: head, chest, hips, two arms and two legs of two parts.
void Fighter(Runtime& rt, float x, const char* color) {
  SceneObject& root = rt.CreateObject("Fighter");
  // Moving the root places the whole figure, as the parts sit at local offsets: with x = -1.8 the
  // upper arm at -0.4 ends up at -2.2.
  root.GetTransform().SetPosition({x, 0, 0});
  auto body = std::make_shared<Material>();
  body->SetColor(Hex(color));
  auto skin = std::make_shared<Material>();
  skin->SetColor(Hex("#F5D0B0"));
  Part(rt, &root, Mesh::Sphere(), {0, 1.75f, 0}, Vector3(0.45f), skin);
  Part(rt, &root, Mesh::Box(), {0, 1.25f, 0}, {0.55f, 0.55f, 0.3f}, body);
  Part(rt, &root, Mesh::Box(), {0, 0.85f, 0}, {0.5f, 0.3f, 0.3f}, body);
  // Each pass adds four capsules mirrored in x, so a fighter has 3 + 2 * 4 = 11 parts: eight in
  // the body material and three in the skin one.
  for (float side : {-1.0f, 1.0f}) {
    Part(rt, &root, Mesh::Capsule(), {side * 0.4f, 1.3f, 0}, {0.16f, 0.18f, 0.16f}, body);
    Part(rt, &root, Mesh::Capsule(), {side * 0.45f, 0.95f, 0}, {0.14f, 0.18f, 0.14f}, skin);
    Part(rt, &root, Mesh::Capsule(), {side * 0.15f, 0.55f, 0}, {0.18f, 0.2f, 0.18f}, body);
    Part(rt, &root, Mesh::Capsule(), {side * 0.15f, 0.18f, 0}, {0.16f, 0.2f, 0.16f}, body);
  }
}

void Bar(Runtime& rt, SceneObject& canvas, const Vector2& at, float fill, const char* color) {
  SceneObject& back = rt.CreateObject("Bar", &canvas);
  auto& r = back.AddComponent<RectTransform>();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetSizeDelta({260, 44});
  r.SetAnchoredPosition(at);
  auto& plate = back.AddComponent<Image>();
  plate.SetSprite(Sprite::Plate());
  plate.SetColor(Hex("#00000099"));
  SceneObject& front = rt.CreateObject("Fill", &back);
  front.AddComponent<RectTransform>();
  auto& image = front.AddComponent<Image>();
  image.SetColor(Hex(color));
  image.SetType(ImageType::Filled);
  image.SetFillAmount(fill);
}

void Label(Runtime& rt, SceneObject& canvas, const char* text, const Vector2& at, int size) {
  SceneObject& o = rt.CreateObject("Label", &canvas);
  auto& r = o.AddComponent<RectTransform>();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetSizeDelta({700, 160});
  r.SetAnchoredPosition(at);
  auto& label = o.AddComponent<TextLabel>();
  label.SetText(text);
  label.SetFontSize(size);
}

// A battle as a player sees it: the arena, two fighters, boxes, the aim line, a burst of
// particles, health bars, a damage number and the top bar.
void BuildBattle(Runtime& rt) {
  SceneObject& cam = rt.CreateObject("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.GetTransform().SetPosition({0, 4, -9});
  cam.GetTransform().SetEulerAngles({18, 0, 0});
  cam.AddComponent<Camera>().SetBackgroundColor(Hex("#5A8FC8"));
  auto mat = std::make_shared<Material>();
  mat->SetColor(Hex("#F4E7CF"));
  Part(rt, nullptr, Mesh::Box(), {0, -0.1f, 0}, {10, 0.2f, 6}, mat);
  Fighter(rt, -1.8f, "#F26B3A");
  Fighter(rt, 1.8f, "#3A8EF2");
  auto crate = std::make_shared<Material>();
  crate->SetColor(Hex("#C98A4B"));
  // Six crates in a row behind the fighters, x from -3.5 to -3.5 + 5 * 1.4 = 3.5. The height 0.35
  // is half their scale of 0.7, which rests them on the arena's top at y = 0.
  for (int i = 0; i < 6; ++i) Part(rt, nullptr, Mesh::Box(), {-3.5f + i * 1.4f, 0.35f, 2.5f}, Vector3(0.7f), crate);
  auto& aim = rt.CreateObject("Aim").AddComponent<LineRenderer>();
  std::vector<Vector3> arc;
  // Seventeen points along half a sine wave: the line leaves x = -1.8 at height 1.2, peaks at 2.7
  // when i is 8, and comes down near x = 1.72 by the second fighter.
  for (int i = 0; i <= 16; ++i) arc.push_back({-1.8f + i * 0.22f, 1.2f + std::sin(i / 16.0f * 3.14159f) * 1.5f, 0});
  aim.SetPositions(arc);
  auto& burst = rt.CreateObject("Hit").AddComponent<ParticleSystem>();
  burst.GetTransform().SetPosition({1.8f, 1.3f, 0});
  // With no steady emission the burst of 40 is the only source of particles. Their life of 100 s
  // far outlasts the 0.2 s simulated below, so none has expired when the scene is drawn.
  burst.SetEmissionRate(0.0f);
  burst.SetBurstCount(40);
  burst.SetStartLifetime(100.0f);
  burst.SetLoop(false);
  burst.Stop();  // it started on being added, before the burst was set
  burst.Play();
  burst.Simulate(0.2f);

  SceneObject& canvas = rt.CreateObject("UI");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  Bar(rt, canvas, {80, 1300}, 0.8f, "#5BD75B");
  Bar(rt, canvas, {740, 1300}, 0.35f, "#E85050");
  Label(rt, canvas, "-25", {560, 1100}, 96);
  Label(rt, canvas, "LEVEL 3", {190, 1700}, 80);
  Label(rt, canvas, "<color=#FFD700>120</color> gold", {500, 1580}, 56);
}

// The order of the fields matters: the context's initializer writes into the error text, which
// must already be constructed.
struct Headless {
  std::string error;
  std::unique_ptr<GraphicsContext> context = CreateHeadlessContext(error);
};

// Created on the first call and kept until the program ends, so it outlives every runtime and
// renderer made in the benchmarks. A failed creation is kept too, and each benchmark then skips
// with the same error.
Headless& Context() {
  static Headless headless;
  return headless;
}

// GL calls and draws per frame, and calls per draw, over the timed frames.
void ReportGlCalls(benchmark::State& state, long long calls, long long draws) {
  // At least one frame is assumed, to avoid dividing by zero. For example, 5000 calls and 1000
  // draws over 100 frames give 50 calls and 10 draws a frame, and 5 calls a draw.
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["gl_calls"] = static_cast<double>(calls) / frames;
  state.counters["draws"] = static_cast<double>(draws) / frames;
  state.counters["calls/draw"] = draws ? static_cast<double>(calls) / static_cast<double>(draws) : 0.0;
}

void BattleFrame(benchmark::State& state) {
  if (!Context().context) {
    state.SkipWithError(Context().error.c_str());
    return;
  }
  Runtime rt;
  BuildBattle(rt);
  SceneRenderer renderer(RenderSettings{.samples = static_cast<int>(state.range(0))});
  // One frame is drawn before counting and timing begin, which keeps the renderer's first-use work
  // out of both.
  renderer.Render(kWidth, kHeight);
  renderer.Finish();
  benchsupport::CountGlCalls();
  // The totals carry on from earlier runs, so the starting values are noted here and subtracted at
  // the end.
  const long long calls = benchsupport::GlCalls(), draws = benchsupport::GlDraws();
  for (auto _ : state) {
    renderer.Render(kWidth, kHeight);
    renderer.Finish();
  }
  ReportGlCalls(state, benchsupport::GlCalls() - calls, benchsupport::GlDraws() - draws);
}
BENCHMARK(BattleFrame)->Arg(4)->Arg(0)->ArgName("samples")->Unit(benchmark::kMillisecond);

// What a shot costs beyond the frame: reading it back and writing the PNG. The last shot is
// left in the temporary folder to look at.
void BattleShot(benchmark::State& state) {
  if (!Context().context) {
    state.SkipWithError(Context().error.c_str());
    return;
  }
  Runtime rt;
  BuildBattle(rt);
  SceneRenderer renderer;
  const auto file = std::filesystem::temp_directory_path() / "ragfling-bench-shot.png";
  for (auto _ : state) {
    // The drawing is timed along with the readback and the file, so this figure is the whole cost
    // of a shot, including the first frame's setup.
    renderer.Render(kWidth, kHeight);
    std::string error;
    if (!renderer.ReadFrame().WritePng(file, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BattleShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
