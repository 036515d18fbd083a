// The difficulty measures, read off the rest-state graph: presses to finish by a backward
// breadth-first search, then dynamic programming over the shortest routes.
#include "difficulty.h"

#include <algorithm>
#include <limits>

namespace levels {
namespace {

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();  // cannot be finished

// The presses that lead into each state, grouped by state (compressed rows).
struct Predecessors {
  std::vector<std::uint32_t> first;  // state s's predecessors are from[first[s] .. first[s + 1])
  std::vector<std::uint32_t> from;

  explicit Predecessors(const RestGraph& graph) : first(graph.states.size() + 1, 0) {
    for (const RestGraph::State& state : graph.states) {
      for (std::int32_t next : state.next) {
        if (next >= 0) ++first[static_cast<std::size_t>(next) + 1];
      }
    }
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    from.resize(first.back());
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t id = 0; id < graph.states.size(); ++id) {
      for (std::int32_t next : graph.states[id].next) {
        if (next >= 0) from[fill[static_cast<std::size_t>(next)]++] = id;
      }
    }
  }
};

// The best value over the shortest routes from one state to the finish, per measure.
struct RouteBest {
  long slid = 0;
  int detours = 0;
  int colour_changes = 0;
  std::uint64_t solutions = 0;  // saturates at kSolutionCountCap + 1
};

// A press that does not paint when it could: it unpaints, or it leaves the unpainted count
// as it is while another press from the same state would lower it.
bool IsDetour(const RestGraph& graph, const RestGraph::State& state, std::int32_t next) {
  const std::uint32_t after = graph.states[static_cast<std::size_t>(next)].unpainted;
  if (after > state.unpainted) return true;
  if (after < state.unpainted) return false;
  return std::any_of(state.next.begin(), state.next.end(), [&](std::int32_t other) {
    return other >= 0 && graph.states[static_cast<std::size_t>(other)].unpainted < state.unpainted;
  });
}

}  // namespace

GraphReading MeasureDifficulty(const RestGraph& graph, GraphWork work) {
  GraphReading reading;
  const std::vector<RestGraph::State>& states = graph.states;
  const std::size_t count = states.size();
  if (count == 0) return reading;

  // d(s): one for a state with a finishing press, then outward along the presses reversed.
  // The queue holds the finishable states in order of d, which the routes' pass relies on.
  const Predecessors predecessors(graph);
  std::vector<std::int32_t> to_finish(count, kNever);
  std::vector<std::uint32_t> queue;
  queue.reserve(count);
  for (std::uint32_t id = 0; id < count; ++id) {
    const auto& next = states[id].next;
    if (std::find(next.begin(), next.end(), RestGraph::kFinishes) != next.end()) {
      to_finish[id] = 1;
      queue.push_back(id);
    }
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t id = queue[head];
    for (std::uint32_t i = predecessors.first[id]; i < predecessors.first[id + 1]; ++i) {
      const std::uint32_t before = predecessors.from[i];
      if (to_finish[before] == kNever) {
        to_finish[before] = to_finish[id] + 1;
        queue.push_back(before);
      }
    }
  }
  reading.trap_states = count - queue.size();
  reading.finishable.resize(count);
  for (std::size_t id = 0; id < count; ++id) reading.finishable[id] = to_finish[id] != kNever;
  reading.bytes = predecessors.first.capacity() * sizeof(std::uint32_t) +
                  predecessors.from.capacity() * sizeof(std::uint32_t) + to_finish.capacity() * sizeof(std::int32_t) +
                  queue.capacity() * sizeof(std::uint32_t);
  const std::int32_t par = to_finish[0];
  if (par == kNever || work == GraphWork::kTrapsOnly) return reading;

  Difficulty difficulty;
  difficulty.par = par;
  difficulty.states = count;
  difficulty.traps = static_cast<double>(reading.trap_states) / static_cast<double>(count);

  // The first trap: a trap state, or an endless slide one press beyond its state.
  for (std::uint32_t id = 0; id < count; ++id) {
    std::optional<int> here;
    if (to_finish[id] == kNever) here = states[id].depth;
    const auto& next = states[id].next;
    if (!here && std::find(next.begin(), next.end(), RestGraph::kEndless) != next.end()) here = states[id].depth + 1;
    if (here && (!difficulty.first_trap || *here < *difficulty.first_trap)) difficulty.first_trap = here;
  }

  // A state lies on a shortest route when its presses from the start and to the finish add
  // up to par; a shortest route's press goes from d to d - 1. In order of d, each such
  // state takes the best of its shortest presses.
  std::vector<RouteBest> best(count);
  reading.bytes += best.capacity() * sizeof(RouteBest);
  double exposure_sum = 0;
  std::size_t on_routes = 0;
  for (const std::uint32_t id : queue) {
    const RestGraph::State& state = states[id];
    const std::int32_t d = to_finish[id];
    if (state.depth + d != par) continue;
    ++on_routes;
    int presses = 0;
    int into_traps = 0;
    RouteBest route{std::numeric_limits<long>::max(), std::numeric_limits<int>::max(),
                    std::numeric_limits<int>::max(), 0};
    for (std::size_t move = 0; move < state.next.size(); ++move) {
      const std::int32_t next = state.next[move];
      if (next == RestGraph::kRefused) continue;
      ++presses;
      if (next == RestGraph::kEndless || (next >= 0 && to_finish[static_cast<std::size_t>(next)] == kNever)) {
        ++into_traps;
      }
      const bool shortest = next == RestGraph::kFinishes || (next >= 0 && to_finish[static_cast<std::size_t>(next)] == d - 1);
      if (!shortest) continue;
      if (id == 0) ++difficulty.first_good;
      if (next == RestGraph::kFinishes) {  // only where d is 1; the finishing press counts no detour or change
        route.slid = std::min<long>(route.slid, state.cells[move]);
        route.detours = 0;
        route.colour_changes = 0;
        ++route.solutions;
        continue;
      }
      const RouteBest& after = best[static_cast<std::size_t>(next)];
      const int changes = states[static_cast<std::size_t>(next)].colour != state.colour ? 1 : 0;
      route.slid = std::min(route.slid, static_cast<long>(state.cells[move]) + after.slid);
      route.detours = std::min(route.detours, (IsDetour(graph, state, next) ? 1 : 0) + after.detours);
      route.colour_changes = std::min(route.colour_changes, changes + after.colour_changes);
      route.solutions = std::min(route.solutions + after.solutions, kSolutionCountCap + 1);
    }
    exposure_sum += static_cast<double>(into_traps) / static_cast<double>(presses);
    best[id] = route;
  }

  const RouteBest& from_start = best[0];
  difficulty.slid = from_start.slid;
  difficulty.detours = from_start.detours;
  difficulty.colour_changes = from_start.colour_changes;
  difficulty.solutions = from_start.solutions;
  difficulty.solutions_capped = from_start.solutions > kSolutionCountCap;
  difficulty.trap_exposure = exposure_sum / static_cast<double>(on_routes);
  difficulty.rating = RateDifficulty(difficulty);
  reading.difficulty = difficulty;
  return reading;
}

}  // namespace levels
