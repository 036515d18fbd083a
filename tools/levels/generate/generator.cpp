// Independent annealing chains, each seeded from the run's seed and its own index, run in
// rounds of a few evaluations each; threads share out a round's chains, and the best
// levels are compared in chain order, so the threads change only the time taken.
#include "generator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "format/map_loader.h"
#include "measure/exploration.h"
#include "format/source_writer.h"

namespace levels {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChains = 8;
constexpr std::uint64_t kSliceEvaluations = 32;  // one chain's share of a round
// A candidate whose search passes this many rest states is dropped: the measure's levels
// are short, and a large state space only slows the search.
constexpr std::size_t kCandidateStateLimit = 20'000;
// Never reached within the state limit; it only bounds a candidate whatever happens.
constexpr double kCandidateSeconds = 60;
// The temperature falls from hot to cold over the budget, in rating points.
constexpr double kHotTemperature = 1.0;
constexpr double kColdTemperature = 0.02;
// What leaving the constraints costs a candidate, so that chains walk back inside them.
constexpr double kPenaltyPerMoveOutsidePar = 0.25;
constexpr double kPenaltyForTraps = 2.0;
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// Every evaluation builds and frees the solver's tables, a few megabytes on a large board.
// By default the C library hands such memory back to the system at each free and faults it
// in again at the next search, which costs a quarter of the time; keeping it is cheaper.
void KeepFreedMemory() {
#if defined(__GLIBC__)
  constexpr int kTrimAbove = 256 << 20;
  constexpr int kMapAbove = 32 << 20;  // the most the C library takes
  mallopt(M_TRIM_THRESHOLD, kTrimAbove);
  mallopt(M_MMAP_THRESHOLD, kMapAbove);
#endif
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

struct Scored {
  double score = 0;     // the rating, less the penalties for leaving the constraints
  bool inside = false;  // inside every constraint: may be written out
  Difficulty difficulty;
  std::string solution;
};

// A closed, solvable candidate's score; nothing for any other.
// states_explored grows by the rest states the solver reached.
std::optional<Scored> Evaluate(const Layout& layout, const GeneratorOptions& options, std::uint64_t& states_explored) {
  // The per-cell presses are for the designer's overlays; a candidate needs only the measures.
  const SolverLimits limits{.max_states = kCandidateStateLimit,
                            .max_seconds = kCandidateSeconds,
                            .map_rest_cells = false,
                            .frame_by_frame = options.frame_by_frame};
  const Exploration found = Explore(LoadSource(layout.Source("candidate")), limits);
  states_explored += found.states;
  if (found.status != SolveStatus::kSolved || found.leak || found.endless || !found.difficulty) return std::nullopt;
  Scored scored;
  scored.difficulty = *found.difficulty;
  scored.solution = found.solution;
  const int par = found.optimum;
  const int outside = par < options.par_min ? options.par_min - par : par > options.par_max ? par - options.par_max : 0;
  const bool trapped = !options.traps_allowed && found.traps > 0;
  scored.score = scored.difficulty.rating - kPenaltyPerMoveOutsidePar * outside -
                 (trapped ? kPenaltyForTraps + scored.difficulty.traps : 0.0);
  scored.inside = outside == 0 && !trapped;
  return scored;
}

// Every measure alike: a wall no slide ever meets leaves them all as they were.
bool SameMeasures(const Difficulty& a, const Difficulty& b) {
  return a.par == b.par && a.slid == b.slid && a.states == b.states && a.traps == b.traps && a.trap_exposure == b.trap_exposure &&
         a.first_trap == b.first_trap && a.detours == b.detours && a.colour_changes == b.colour_changes &&
         a.solutions == b.solutions && a.solutions_capped == b.solutions_capped && a.first_good == b.first_good &&
         a.rating == b.rating;
}

// Takes away, one by one in reading order, every wall whose removal leaves the level's
// measures as they were: the walls the search left that no route needs.
void Tidy(Layout& layout, Scored& scored, const GeneratorOptions& options) {
  std::uint64_t states_explored = 0;
  for (int cell = 0; cell < layout.Cells(); ++cell) {
    Layout cleared = layout;
    if (!cleared.ClearWall(cell)) continue;
    std::optional<Scored> rescored = Evaluate(cleared, options, states_explored);
    if (rescored && rescored->inside && SameMeasures(rescored->difficulty, scored.difficulty)) {
      layout = std::move(cleared);
      scored = std::move(*rescored);
    }
  }
}

class Chain {
 public:
  Chain(const GeneratorOptions& options, std::uint64_t seed, std::uint64_t budget)
      : options_(&options), random_(seed), budget_(budget) {}

  bool HasBudget() const { return !options_->evaluations || done_ < budget_; }
  std::uint64_t Done() const { return done_; }
  std::uint64_t StatesExplored() const { return states_explored_; }
  const std::optional<Layout>& BestLayout() const { return best_layout_; }
  const Scored& Best() const { return best_; }

  // Runs one slice, or what of it the deadline leaves. cooled is how far the search has
  // come, 0 to 1, when the budget is time; with a budget of evaluations the chain counts
  // its own, so that the clock never changes a step, only whether it is taken.
  void RunSlice(double cooled, const std::atomic<bool>& stop, std::optional<Clock::time_point> deadline) {
    for (std::uint64_t i = 0; i < kSliceEvaluations && HasBudget() && !stop; ++i) {
      if (deadline && Clock::now() >= *deadline) return;
      Step(options_->evaluations ? static_cast<double>(done_) / static_cast<double>(budget_) : cooled);
    }
  }

 private:
  void Step(double cooled) {
    ++done_;
    if (!current_) {
      Layout fresh = Layout::Random(options_->shape, random_);
      if (std::optional<Scored> scored = Evaluate(fresh, *options_, states_explored_)) Accept(std::move(fresh), std::move(*scored));
      return;
    }
    Layout next = *current_;
    next.Edit(random_);
    std::optional<Scored> scored = Evaluate(next, *options_, states_explored_);
    if (!scored) return;
    const double rise = scored->score - current_score_;
    const double temperature = kHotTemperature * std::pow(kColdTemperature / kHotTemperature, cooled);
    if (rise >= 0 || random_.Unit() < std::exp(rise / temperature)) Accept(std::move(next), std::move(*scored));
  }

  void Accept(Layout layout, Scored scored) {
    current_score_ = scored.score;
    if (scored.inside && (!best_layout_ || scored.score > best_.score)) {
      best_layout_ = layout;
      best_ = std::move(scored);
    }
    current_ = std::move(layout);
  }

  const GeneratorOptions* options_;
  SearchRandom random_;
  std::uint64_t budget_;
  std::uint64_t done_ = 0;
  std::uint64_t states_explored_ = 0;
  std::optional<Layout> current_;
  double current_score_ = 0;
  std::optional<Layout> best_layout_;
  Scored best_;
};

// One round: every chain that has budget left runs a slice; the threads take chains in
// turn, so which thread ran a chain never shows in it.
void RunRound(std::vector<Chain>& chains, int jobs, double cooled, const std::atomic<bool>& stop,
              std::optional<Clock::time_point> deadline) {
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < chains.size(); i = next++) {
      if (chains[i].HasBudget()) chains[i].RunSlice(cooled, stop, deadline);
    }
  };
  std::vector<std::thread> helpers;
  for (int job = 1; job < jobs && static_cast<std::size_t>(job) < chains.size(); ++job) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

// The chain whose best level inside the constraints scores highest, the first of equals;
// nothing while no chain has found one.
const Chain* BestChain(const std::vector<Chain>& chains) {
  const Chain* best = nullptr;
  for (const Chain& chain : chains) {
    if (chain.BestLayout() && (!best || chain.Best().score > best->Best().score)) best = &chain;
  }
  return best;
}

// A layout and its score as level number `number` of the run, titled, with par and solution.
GeneratedLevel Level(const Layout& layout, const Scored& scored, const GeneratorOptions& options, int number) {
  const std::string title = "Generated " + std::to_string(options.seed) + "-" + std::to_string(number);
  GeneratedLevel level{layout.Source(title), scored.difficulty};
  level.source.par = level.difficulty.par;
  level.source.solution = scored.solution;
  return level;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, int number,
                                            const std::atomic<bool>& stop, const ProgressReport& progress) {
  KeepFreedMemory();
  const std::uint64_t level_seed = MixSeed(options.seed, static_cast<std::uint64_t>(number));
  std::vector<Chain> chains;
  for (int chain = 0; chain < kChains; ++chain) {
    const std::uint64_t total = options.evaluations.value_or(0);
    const std::uint64_t budget = total / kChains + (static_cast<std::uint64_t>(chain) < total % kChains ? 1 : 0);
    chains.emplace_back(options, MixSeed(level_seed, static_cast<std::uint64_t>(chain)), budget);
  }
  const Clock::time_point began = Clock::now();
  // Seconds are the budget when no evaluations are; beside evaluations, only a limit.
  const bool timed = !options.evaluations;
  const double seconds = options.seconds.value_or(kDefaultSearchSeconds);
  std::optional<Clock::time_point> deadline;
  if (timed || options.seconds) {
    deadline = began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  Clock::time_point last_report = began;
  SearchProgress state;
  while (!stop && (!deadline || Clock::now() < *deadline) &&
         std::any_of(chains.begin(), chains.end(), [](const Chain& chain) { return chain.HasBudget(); })) {
    const double cooled = timed ? Seconds(Clock::now() - began) / seconds : 0;
    RunRound(chains, options.jobs, cooled, stop, deadline);
    if (!progress || Clock::now() - last_report < kProgressEvery) continue;
    last_report = Clock::now();
    state.evaluations = 0;
    state.best_rating.reset();
    state.best_source.clear();
    for (const Chain& chain : chains) {
      state.evaluations += chain.Done();
      if (chain.BestLayout()) state.best_rating = std::max(state.best_rating.value_or(0), chain.Best().difficulty.rating);
    }
    if (const Chain* best = BestChain(chains)) {
      state.best_source = FormatSource(Level(*best->BestLayout(), best->Best(), options, number).source);
    }
    state.seconds = Seconds(last_report - began);
    const double rate = static_cast<double>(state.evaluations) / std::max(state.seconds, 1e-9);
    const double until_deadline = deadline ? Seconds(*deadline - last_report) : std::numeric_limits<double>::infinity();
    state.seconds_left =
        timed ? until_deadline
              : std::min(until_deadline, static_cast<double>(*options.evaluations - state.evaluations) / rate);
    progress(state);
  }
  const Chain* best = BestChain(chains);
  if (!best) return std::nullopt;
  Layout layout = *best->BestLayout();
  Scored scored = best->Best();
  Tidy(layout, scored, options);
  GeneratedLevel level = Level(layout, scored, options, number);
  for (const Chain& chain : chains) {
    level.evaluations += chain.Done();
    level.states_explored += chain.StatesExplored();
  }
  return level;
}

std::pair<int, int> RisingParRange(int par_min, int par_max, int count, int index) {
  const long long moves = static_cast<long long>(par_max) - par_min + 1;
  const auto start = [&](long long at) { return par_min + static_cast<int>(at * moves / count); };
  const int low = start(index);
  return {low, std::max(low, start(index + 1) - 1)};
}

std::string GeneratedSourceText(const GeneratedLevel& level) {
  const Difficulty& d = level.difficulty;
  std::string line = std::string(1, kCommentChar) + " rating " + Fixed(d.rating, 2) + ", par " + std::to_string(d.par) +
                     ", slid " + std::to_string(d.slid) + ", states " + std::to_string(d.states) + ", traps " +
                     Fixed(d.traps * 100, 1) + "%, trap exposure " + Fixed(d.trap_exposure, 3) + ", first trap " +
                     (d.first_trap ? std::to_string(*d.first_trap) : "none") + ", detours " +
                     std::to_string(d.detours) + ", colour changes " + std::to_string(d.colour_changes) +
                     ", solutions " + (d.solutions_capped ? "> " + std::to_string(kSolutionCountCap) : std::to_string(d.solutions)) +
                     ", first good " + std::to_string(d.first_good) + "\n";
  return line + FormatSource(level.source);
}

}  // namespace levels
