/*
 * Times three core costs of the runtime: copying a prebuilt object tree, a step with nothing in
 * the scene, and a step that updates a thousand behaviours. Each benchmark sets up its own Runtime
 * before the timed loop, so setup stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {

class Spinner final : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)

public:
  float angle = 0.0f;
  engine::Ref<engine::SceneObject> target;
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("angle", angle);
    v.Field("target", target);
  }
  void OnUpdate() override { angle += engine::Time::DeltaTime(); }
};

// A template of `count` objects: a root with rows of ten children, every object carrying a
// behaviour that points at its parent.
std::unique_ptr<engine::SceneObject> MakeTemplate(engine::Runtime& rt, int count) {
  engine::SceneObject& root = rt.CreateObject("Root");
  engine::SceneObject* row = nullptr;
  for (int i = 1; i < count; ++i) {
    // True at i = 1, 11, 21 and so on, so the first pass makes a row and `row` is set before an
    // item hangs from it.
    if (i % 10 == 1) row = &rt.CreateObject("Row", &root);
    engine::SceneObject& o = rt.CreateObject("Item", row);
    o.AddComponent<Spinner>().target = *row;
  }
  auto copy = engine::CloneTree(root);
  engine::DestroyNow(root);
  return copy;
}

void InstantiateTemplate(benchmark::State& state) {
  engine::Runtime rt;
  auto tmpl = MakeTemplate(rt, 1000);
  for (auto _ : state) {
    engine::SceneObject& copy = engine::Instantiate(*tmpl);
    // The copy is destroyed off the clock, so copies neither pile up nor add their teardown to the
    // figure.
    state.PauseTiming();
    engine::DestroyNow(copy);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void StepEmptyScene(benchmark::State& state) {
  engine::Runtime rt;
  for (auto _ : state) rt.Step();
}
BENCHMARK(StepEmptyScene);

void StepThousandBehaviours(benchmark::State& state) {
  engine::Runtime rt;
  engine::SceneObject& root = rt.CreateObject("Root");
  for (int i = 0; i < 1000; ++i) rt.CreateObject("Item", &root).AddComponent<Spinner>();
  // One untimed step first keeps any first-step work for new components out of the loop.
  rt.Step();
  for (auto _ : state) rt.Step();
}
BENCHMARK(StepThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
