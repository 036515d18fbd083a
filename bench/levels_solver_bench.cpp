// Timing of the level tool's solver: the shipped level that makes it explore the most rest
// states, and a check of the whole shipped set as the build's test runs it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "checker.h"
#include "levels_bench_paths.h"
#include "map_loader.h"
#include "solver.h"

namespace {

// The shipped source whose search holds the most rest states.
std::string HardestLevel() {
  std::string hardest;
  std::size_t most = 0;
  for (const auto& entry : std::filesystem::directory_iterator(levels_bench::kShippedSources)) {
    if (entry.path().extension() != levels::kSourceExtension) continue;
    const levels::Exploration found = levels::Explore(levels::LoadSource(levels::ReadSourceFile(entry.path().string())), {});
    if (found.states > most) {
      most = found.states;
      hardest = entry.path().string();
    }
  }
  return hardest;
}

void BM_SolveHardestShippedLevel(benchmark::State& state) {
  static const std::string path = HardestLevel();
  const levels::LoadedBoard board = levels::LoadSource(levels::ReadSourceFile(path));
  std::size_t states = 0;
  for (auto _ : state) {
    const levels::Exploration found = levels::Explore(board, {});
    states = found.states;
    benchmark::DoNotOptimize(found.optimum);
  }
  state.SetLabel(std::filesystem::path(path).filename().string());
  state.counters["rest_states"] = static_cast<double>(states);
  state.counters["states_per_second"] =
      benchmark::Counter(static_cast<double>(states) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_CheckShippedSet(benchmark::State& state) {
  std::size_t levels_checked = 0;
  for (auto _ : state) {
    const levels::SetReport set = levels::CheckFolder(levels_bench::kShippedSources, {});
    levels_checked = set.levels.size();
    benchmark::DoNotOptimize(set.Good());
  }
  state.counters["levels"] = static_cast<double>(levels_checked);
}
BENCHMARK(BM_CheckShippedSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
