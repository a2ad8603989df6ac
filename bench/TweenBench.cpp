// The tween library under load: one update of 64,000 running float tweens (target: within
// 1.5 times the time and the instructions of BM_UpdatePackedReference, a plain loop doing the
// same work over packed arrays, measured in the same run; the instructions are counted with
// callgrind on each case's timed loop) and of 1,000 running five-step sequences, and the heap
// allocations per tween made once the library is warm (target: none). Allocations are
// counted by replacing the global operator new of this program.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kFloatTweens = 64000;
constexpr int kSequences = 1000;
constexpr int kSteps = 5;
constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo tweens of different lengths, so every update also crosses some loop ends.
void MakeFloatTweens(std::vector<float>& values) {
  for (int i = 0; i < kFloatTweens; ++i)
    tween::To(values[static_cast<size_t>(i)], 1.0f, 0.5f + static_cast<float>(i % 97) * 0.01f)
        .SetLoops(-1, LoopType::Yoyo);
}

void MakeSequences(std::vector<float>& values) {
  for (int s = 0; s < kSequences; ++s) {
    Sequence seq = Sequence::Create().SetLoops(-1, LoopType::Restart);
    for (int k = 0; k < kSteps; ++k)
      seq.Append(tween::To(values[static_cast<size_t>(s * kSteps + k)], static_cast<float>(k + 1),
                           0.1f + static_cast<float>((s + k) % 13) * 0.02f));
  }
}

// The timed loops of the float cases, each in a function of its own so that an instruction
// count can be limited to it (valgrind --tool=callgrind --toggle-collect='*TimedLibraryUpdates*').
[[gnu::noinline]] void TimedLibraryUpdates(benchmark::State& state, TweenManager& library) {
  for (auto _ : state) {
    library.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
}

struct PackedFloats {
  std::vector<float> values, position, duration, perSecond, from, span, mirror;
};

[[gnu::noinline]] void TimedPackedUpdates(benchmark::State& state, PackedFloats& f) {
  const size_t n = f.values.size();
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      float p = f.position[i] + kFrame;
      const bool turn = p >= f.duration[i];
      p -= turn ? f.duration[i] : 0.0f;
      f.mirror[i] = turn ? 1.0f - f.mirror[i] : f.mirror[i];
      f.position[i] = p;
      const float t = p * f.perSecond[i];
      const float k = t + f.mirror[i] * (1.0f - 2.0f * t);
      f.values[i] = f.from[i] + f.span[i] * (k * (2.0f - k));
    }
    benchmark::ClobberMemory();
  }
}

void BM_UpdateFloatTweens(benchmark::State& state) {
  Runtime runtime;
  TweenManager& library = runtime.Module<TweenManager>();
  std::vector<float> values(kFloatTweens);
  MakeFloatTweens(values);
  library.Update(kFrame, kFrame);  // they start: start values read
  TimedLibraryUpdates(state, library);
  state.SetItemsProcessed(state.iterations() * kFloatTweens);
  state.counters["tweens"] = static_cast<double>(library.ActiveCount());
}
BENCHMARK(BM_UpdateFloatTweens)->Unit(benchmark::kMicrosecond);

// The floor for BM_UpdateFloatTweens: the same 64,000 endless yoyo OutQuad floats as plain
// arrays, one pass that moves, turns at the ends and writes each value, nothing else.
void BM_UpdatePackedReference(benchmark::State& state) {
  const size_t n = kFloatTweens;
  PackedFloats f{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n),
                 std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
  for (size_t i = 0; i < n; ++i) {
    f.duration[i] = 0.5f + static_cast<float>(i % 97) * 0.01f;
    f.perSecond[i] = 1.0f / f.duration[i];
    f.span[i] = 1.0f;
  }
  TimedPackedUpdates(state, f);
  benchmark::DoNotOptimize(f.values.data());
  state.SetItemsProcessed(state.iterations() * kFloatTweens);
}
BENCHMARK(BM_UpdatePackedReference)->Unit(benchmark::kMicrosecond);

void BM_UpdateSequences(benchmark::State& state) {
  Runtime runtime;
  TweenManager& library = runtime.Module<TweenManager>();
  std::vector<float> values(kSequences * kSteps);
  MakeSequences(values);
  library.Update(kFrame, kFrame);
  for (auto _ : state) {
    library.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSequences);
  state.counters["sequences"] = static_cast<double>(library.ActiveCount());
}
BENCHMARK(BM_UpdateSequences)->Unit(benchmark::kMicrosecond);

// Making tweens in a warm library: slots, the active list and the sequences' step lists
// have grown once already.
template <class Make>
void MeasureCreation(benchmark::State& state, int tweensPerRound, size_t valueCount, Make make) {
  Runtime runtime;
  TweenManager& library = runtime.Module<TweenManager>();
  std::vector<float> values(valueCount);
  make(values);
  library.Update(kFrame, kFrame);
  library.KillAll();
  make(values);
  library.KillAll();
  long long counted = 0;
  long long made = 0;
  for (auto _ : state) {
    const long long before = benchsupport::Allocations();
    make(values);
    counted += benchsupport::Allocations() - before;
    made += tweensPerRound;
    state.PauseTiming();
    library.KillAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(made);
  state.counters["allocs/tween"] = made ? static_cast<double>(counted) / static_cast<double>(made) : 0.0;
}

void BM_MakeFloatTweensWarm(benchmark::State& state) {
  MeasureCreation(state, kFloatTweens, kFloatTweens, MakeFloatTweens);
}
BENCHMARK(BM_MakeFloatTweensWarm)->Unit(benchmark::kMicrosecond);

void BM_MakeSequencesWarm(benchmark::State& state) {
  // Each sequence is one tween more than its steps.
  MeasureCreation(state, kSequences * (kSteps + 1), kSequences * kSteps, MakeSequences);
}
BENCHMARK(BM_MakeSequencesWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
