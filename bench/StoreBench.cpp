#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;

fs::path BenchFile() {
  return fs::temp_directory_path() / ("ragfling-store-bench-" + std::to_string(::getpid())) / "save.db";
}

// SetInt upserts into a real WAL file, each one its own commit, cycling over `keys` keys.
void BM_SetIntUpsert(benchmark::State& state) {
  engine::Log::SetEcho(false);
  fs::remove_all(BenchFile().parent_path());
  auto store = engine::PreferenceStore::Open(BenchFile());
  std::vector<std::string> keys;
  for (int64_t i = 0; i < state.range(0); ++i) keys.push_back("level." + std::to_string(i) + ".stars");
  int value = 0;
  for (auto _ : state) {
    store->SetInt(keys[size_t(value) % keys.size()], value);
    ++value;
  }
  state.SetItemsProcessed(state.iterations());
  store.reset();
  fs::remove_all(BenchFile().parent_path());
}
// Wall time: a commit waits on the file system, which CPU time would not show.
BENCHMARK(BM_SetIntUpsert)->Arg(1)->Arg(100)->Arg(10000)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  engine::Log::SetEcho(false);
  auto store = engine::PreferenceStore::Open(":memory:");
  store->SetInt("coins", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coins"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
