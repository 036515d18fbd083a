// Timing of the level generator: evaluations a second (candidate layouts explored and
// scored) of wall time and of CPU time, for three interior sizes, on one thread and on two,
// and on one thread with the solver's frame-by-frame reference search beside it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>

#include "generate/generator.h"

namespace {

constexpr std::uint64_t kEvaluations = 2000;

// The CPU time of the whole process, every thread's: on a shared machine the honest
// measure of what one core does.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Arguments: interior columns, rows, the number of threads, and 1 for the reference search.
void BM_GenerateLevel(benchmark::State& state) {
  levels::GeneratorOptions options;
  options.shape.width = static_cast<int>(state.range(0));
  options.shape.height = static_cast<int>(state.range(1));
  options.jobs = static_cast<int>(state.range(2));
  options.frame_by_frame = state.range(3) == 1;
  options.evaluations = kEvaluations;
  const std::atomic<bool> never{false};
  double rating = 0;
  std::uint64_t states = 0;
  double states_per_evaluation = 0;
  double cpu_seconds = 0;
  for (auto _ : state) {
    const double cpu_before = ProcessCpuSeconds();
    const std::optional<levels::GeneratedLevel> level = levels::GenerateLevel(options, 1, never);
    rating = level ? level->difficulty.rating : 0;
    states = level ? level->difficulty.states : 0;
    states_per_evaluation = level ? static_cast<double>(level->states_explored) / static_cast<double>(level->evaluations) : 0;
    cpu_seconds += ProcessCpuSeconds() - cpu_before;
  }
  state.counters["evaluations_per_second"] = benchmark::Counter(
      static_cast<double>(kEvaluations) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["evaluations_per_cpu_second"] =
      static_cast<double>(kEvaluations) * static_cast<double>(state.iterations()) / cpu_seconds;
  state.counters["best_rating"] = rating;
  state.counters["best_states"] = static_cast<double>(states);
  state.counters["states_per_evaluation"] = states_per_evaluation;
}
BENCHMARK(BM_GenerateLevel)
    ->ArgNames({"w", "h", "jobs", "steps"})
    ->Args({8, 8, 1, 0})
    ->Args({12, 10, 1, 0})
    ->Args({20, 14, 1, 0})
    ->Args({20, 14, 1, 1})
    ->Args({8, 8, 2, 0})
    ->Args({12, 10, 2, 0})
    ->Args({20, 14, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
