// Timing of the level tool's solver: the shipped level that makes it explore the most rest
// states, a plain solve beside one with the difficulty measures, slides by table beside
// frame by frame, and a check of the whole shipped set as the build's test runs it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "measure/checker.h"
#include "levels_bench_paths.h"
#include "levels_open_board.h"
#include "format/map_loader.h"
#include "measure/exploration.h"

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

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One shipped level solved plainly (par and traps) and with every difficulty measure, the two
// taken in turns so that a busy machine slows both alike. The measure reads the graph the
// solve explored; measure_cost is the measured solve's time over the plain one's.
void BM_MeasureBesidePlainSolve(benchmark::State& state) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.lvl", static_cast<int>(state.range(0)));
  const std::string path = (std::filesystem::path(levels_bench::kShippedSources) / name).string();
  const levels::LoadedBoard board = levels::LoadSource(levels::ReadSourceFile(path));
  levels::SolverLimits plain;
  plain.measure_difficulty = false;
  const levels::SolverLimits measured;
  double plain_time = 0;
  double measured_time = 0;
  std::size_t states = 0;
  // Which goes first swaps each round: the second finds the memory the first gave back.
  // Times are this thread's processor time: a busy machine stretches the clock on the wall.
  const auto timed = [&board](const levels::SolverLimits& limits, double& total) {
    const double began = ThreadSeconds();
    const levels::Exploration found = levels::Explore(board, limits);
    total += ThreadSeconds() - began;
    benchmark::DoNotOptimize(found.difficulty);
    return found.states;
  };
  bool plain_first = true;
  for (auto _ : state) {
    if (plain_first) timed(plain, plain_time);
    states = timed(measured, measured_time);
    if (!plain_first) timed(plain, plain_time);
    plain_first = !plain_first;
  }
  const auto runs = static_cast<double>(state.iterations());
  state.SetLabel(name);
  state.counters["rest_states"] = static_cast<double>(states);
  state.counters["plain_per_second"] = runs / plain_time;
  state.counters["measured_per_second"] = runs / measured_time;
  state.counters["measure_cost"] = measured_time / plain_time;
}
// Level 30 (about a thousand rest states), 28 (about two thousand) and 33 (the most).
BENCHMARK(BM_MeasureBesidePlainSolve)->Arg(30)->Arg(28)->Arg(33)->Unit(benchmark::kMillisecond);

// The search by table and frame by frame, in turns on the same board: each one's rest states
// a second of this thread's processor time with the measures read off the graph, their
// ratio, the ratio of the searches alone (no measure, no rest cells), and each one's peak
// memory per rest state. Arguments: a shipped level's number, or 0 and 1 for the open boards.
void BM_TableBesideFrameByFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  levels::LoadedBoard board;
  std::string name;
  if (level == 0) {
    board = levels_bench::OpenBoard(33, 22, 8);
    name = "open 33x22, 8 targets";
  } else if (level == 1) {
    board = levels_bench::OpenBoard(60, 40, 10);
    name = "open 60x40, 10 targets";
  } else {
    char file[16];
    std::snprintf(file, sizeof file, "%02d.lvl", level);
    name = file;
    board = levels::LoadSource(levels::ReadSourceFile((std::filesystem::path(levels_bench::kShippedSources) / file).string()));
  }
  levels::SolverLimits by_table;
  levels::SolverLimits by_steps;
  by_steps.frame_by_frame = true;
  double table_time = 0;
  double steps_time = 0;
  std::size_t states = 0;
  std::size_t table_bytes = 0;
  std::size_t steps_bytes = 0;
  const auto timed = [&board](const levels::SolverLimits& limits, double& total, std::size_t& bytes) {
    const double began = ThreadSeconds();
    const levels::Exploration found = levels::Explore(board, limits);
    total += ThreadSeconds() - began;
    bytes = found.bytes;
    benchmark::DoNotOptimize(found.difficulty);
    return found.states;
  };
  double table_search_time = 0;
  double steps_search_time = 0;
  const auto searched = [&board](const levels::SolverLimits& limits, double& total) {
    const double began = ThreadSeconds();
    levels::RestSearch search(board, limits);
    const levels::SearchResult found = search.Run();
    total += ThreadSeconds() - began;
    benchmark::DoNotOptimize(found.states);
  };
  bool table_first = true;
  for (auto _ : state) {
    if (table_first) timed(by_table, table_time, table_bytes);
    states = timed(by_steps, steps_time, steps_bytes);
    if (!table_first) timed(by_table, table_time, table_bytes);
    if (table_first) searched(by_table, table_search_time);
    searched(by_steps, steps_search_time);
    if (!table_first) searched(by_table, table_search_time);
    table_first = !table_first;
  }
  const auto runs = static_cast<double>(state.iterations());
  const auto count = static_cast<double>(states);
  state.SetLabel(name);
  state.counters["rest_states"] = count;
  state.counters["table_states_per_second"] = count * runs / table_time;
  state.counters["steps_states_per_second"] = count * runs / steps_time;
  state.counters["table_speedup"] = steps_time / table_time;
  state.counters["search_speedup"] = steps_search_time / table_search_time;
  state.counters["table_bytes_per_state"] = static_cast<double>(table_bytes) / count;
  state.counters["steps_bytes_per_state"] = static_cast<double>(steps_bytes) / count;
}
BENCHMARK(BM_TableBesideFrameByFrame)->Arg(28)->Arg(30)->Arg(33)->Arg(50)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
