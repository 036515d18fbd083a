// Timing of the level tool's solver: the shipped level that makes it explore the most rest
// states, a plain solve beside one with the difficulty measures, and a check of the whole
// shipped set as the build's test runs it.
#include <benchmark/benchmark.h>

#include <cstdio>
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

// One shipped level solved plainly (par and traps) and with every difficulty measure, side
// by side: the measure reads the graph the solve explored, so the pair shows what it adds.
void BM_ExploreShippedLevel(benchmark::State& state) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.lvl", static_cast<int>(state.range(0)));
  const std::string path = (std::filesystem::path(levels_bench::kShippedSources) / name).string();
  const levels::LoadedBoard board = levels::LoadSource(levels::ReadSourceFile(path));
  levels::SolverLimits limits;
  limits.measure_difficulty = state.range(1) != 0;
  std::size_t states = 0;
  for (auto _ : state) {
    const levels::Exploration found = levels::Explore(board, limits);
    states = found.states;
    benchmark::DoNotOptimize(found.difficulty);
  }
  state.SetLabel(std::string(name) + (limits.measure_difficulty ? " measured" : " plain"));
  state.counters["rest_states"] = static_cast<double>(states);
  state.counters["levels_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Level 30 (about a thousand rest states), 28 (about two thousand) and 33 (the most).
BENCHMARK(BM_ExploreShippedLevel)
    ->ArgsProduct({{30, 28, 33}, {0, 1}})
    ->ArgNames({"level", "measured"})
    ->Unit(benchmark::kMicrosecond);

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
