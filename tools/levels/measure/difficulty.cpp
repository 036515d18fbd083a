// The difficulty measures, read off the rest-state graph: presses to finish by a backward
// breadth-first search, then dynamic programming over the shortest routes.
#include "difficulty.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <memory>

namespace levels {
namespace {

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();  // cannot be finished

// The presses that lead into each state, grouped by state (compressed rows).
struct Predecessors {
  std::vector<std::uint32_t> first;  // state s's predecessors are from[first[s] .. first[s + 1])
  // Every entry is written before it is read, so it is left unfilled (the browser's C++
  // library has no make_unique_for_overwrite).
  std::unique_ptr<std::uint32_t[]> from;
  std::size_t entries = 0;

  // Without a branch per press: a press that leads to no state is counted past the rows
  // and written at one place past them, which no row reads, so that which presses lead
  // where cannot be mispredicted. Both passes read the graph in order, a page at a time.
  explicit Predecessors(const RestGraph& graph) : first(graph.Size() + 3, 0) {
    const auto count = static_cast<std::uint32_t>(graph.Size());
    // A press's row: its state, or count for none; the codes for none are negative, so above
    // every state as unsigned numbers.
    const auto row = [count](std::int32_t next) { return std::min(static_cast<std::uint32_t>(next), count); };
    std::uint32_t* const places = first.data();
    graph.ForEachState([&](std::uint32_t, const RestGraph::Next& next) {
      for (const std::int32_t move : next) ++places[row(move) + 2];
    });
    for (std::size_t i = 2; i < first.size(); ++i) first[i] += first[i - 1];
    // Now first[s + 1] is where row s begins; each entry moves it on, to where the next one
    // begins, but for the presses that lead nowhere, which all go to from[total].
    const std::uint32_t total = first[count + 1];
    entries = total + 1;
    from.reset(new std::uint32_t[entries]);
    std::uint32_t* const rows = from.get();
    graph.ForEachState([&](std::uint32_t id, const RestGraph::Next& next) {
      for (const std::int32_t move : next) {
        const std::uint32_t at = row(move) + 1;
        rows[places[at]] = id;
        places[at] += static_cast<std::uint32_t>(move >= 0);
      }
    });
    first.resize(static_cast<std::size_t>(count) + 1);
  }

  std::size_t BytesHeld() const { return (first.capacity() + entries) * sizeof(std::uint32_t); }
};

// The best value over the shortest routes from one state to the finish, per measure.
struct RouteBest {
  long slid = 0;
  int detours = 0;
  int colour_changes = 0;
  std::uint64_t solutions = 0;  // saturates at kSolutionCountCap + 1
};

// A press from state that does not paint when it could: it unpaints, or it leaves the
// unpainted count as it is while another press from the same state would lower it.
bool IsDetour(const RestGraph& graph, std::uint32_t state, std::int32_t next) {
  const std::uint32_t before = graph.Unpainted(state);
  const std::uint32_t after = graph.Unpainted(static_cast<std::uint32_t>(next));
  if (after > before) return true;
  if (after < before) return false;
  const RestGraph::Next& presses = graph.NextOf(state);
  return std::any_of(presses.begin(), presses.end(), [&](std::int32_t other) {
    return other >= 0 && graph.Unpainted(static_cast<std::uint32_t>(other)) < before;
  });
}

// Whether a press leads to code; one test for the four, as it is asked of every state.
bool Leads(const RestGraph::Next& next, std::int32_t code) {
  return (static_cast<int>(next[0] == code) | static_cast<int>(next[1] == code) | static_cast<int>(next[2] == code) |
          static_cast<int>(next[3] == code)) != 0;
}

}  // namespace

GraphReading MeasureDifficulty(const RestGraph& graph, GraphWork work) {
  GraphReading reading;
  const std::size_t count = graph.Size();
  if (count == 0) return reading;

  // d(s): one for a state with a finishing press, then outward along the presses reversed.
  // The queue holds the finishable states in order of d, which the routes' pass relies on,
  // with one entry to spare: every predecessor is written at its end, and the end moves past
  // it only when it is new, so that whether it is needs no branch.
  std::vector<std::int32_t> to_finish(count, kNever);
  const std::unique_ptr<std::uint32_t[]> queue(new std::uint32_t[count + 1]);
  std::size_t queued = 0;
  {
    const Predecessors predecessors(graph);
    for (std::uint32_t id = 0; id < count; ++id) {
      if (Leads(graph.NextOf(id), RestGraph::kFinishes)) {
        to_finish[id] = 1;
        queue[queued++] = id;
      }
    }
    std::int32_t* const d = to_finish.data();
    const std::uint32_t* const first = predecessors.first.data();
    const std::uint32_t* const from = predecessors.from.get();
    std::uint32_t* const order = queue.get();
    for (std::size_t head = 0; head < queued; ++head) {
      const std::uint32_t id = order[head];
      const std::int32_t further = d[id] + 1;
      for (std::uint32_t i = first[id], end = first[id + 1]; i < end; ++i) {
        const std::uint32_t before = from[i];
        // A state already queued has d at most further, a new one kNever: the smaller is
        // its d, with no branch a compiler could bring back.
        const std::int32_t known = d[before];
        d[before] = std::min(known, further);
        order[queued] = before;
        queued += static_cast<std::size_t>(known == kNever);
      }
    }
    reading.bytes = predecessors.BytesHeld();
  }
  reading.trap_states = count - queued;
  reading.finishable.resize(count);
  for (std::size_t id = 0; id < count; ++id) reading.finishable[id] = to_finish[id] != kNever;
  const std::size_t held = to_finish.capacity() * sizeof(std::int32_t) + (count + 1) * sizeof(std::uint32_t) +
                           reading.finishable.capacity() / CHAR_BIT;
  reading.bytes += held;
  const std::int32_t par = to_finish[0];
  if (par == kNever || work == GraphWork::kTrapsOnly) return reading;

  Difficulty difficulty;
  difficulty.par = par;
  difficulty.states = count;
  difficulty.traps = static_cast<double>(reading.trap_states) / static_cast<double>(count);

  // The first trap: a trap state, or an endless slide one press beyond its state. States
  // are numbered in order of depth, so none past the first trap's depth can come nearer.
  std::int32_t depth = 0;
  std::uint32_t deeper = graph.FirstAtDepth(1);  // the first state past this depth
  for (std::uint32_t id = 0; id < count; ++id) {
    while (deeper <= id) deeper = graph.FirstAtDepth(++depth + 1);
    if (difficulty.first_trap && depth >= *difficulty.first_trap) break;
    std::optional<int> here;
    if (to_finish[id] == kNever) here = depth;
    const RestGraph::Next& next = graph.NextOf(id);
    if (!here && Leads(next, RestGraph::kEndless)) here = depth + 1;
    if (here && (!difficulty.first_trap || *here < *difficulty.first_trap)) difficulty.first_trap = here;
  }

  // A state lies on a shortest route when its presses from the start and to the finish add
  // up to par; a shortest route's press goes from d to d - 1. In order of d, each such
  // state takes the best of its shortest presses, kept only for the states on routes.
  // A state on a route: its place in best; read only for states on routes, written first,
  // so it is left unfilled (the browser's C++ library has no make_unique_for_overwrite).
  const std::unique_ptr<std::uint32_t[]> route_of(new std::uint32_t[count]);
  std::vector<RouteBest> best;
  double exposure_sum = 0;
  // The queue holds the states by d, and no state with d past par lies on a route.
  std::size_t head = 0;
  for (std::int32_t d = 1; d <= par; ++d) {
    const std::uint32_t depth_begins = graph.FirstAtDepth(par - d);
    const std::uint32_t depth_ends = graph.FirstAtDepth(par - d + 1);
    for (; head < queued && to_finish[queue[head]] == d; ++head) {
      const std::uint32_t id = queue[head];
      if (id < depth_begins || id >= depth_ends) continue;  // its depth is not par - d
      int presses = 0;
      int into_traps = 0;
      RouteBest route{std::numeric_limits<long>::max(), std::numeric_limits<int>::max(),
                      std::numeric_limits<int>::max(), 0};
      const RestGraph::Next& nexts = graph.NextOf(id);
      for (std::size_t move = 0; move < nexts.size(); ++move) {
        const std::int32_t next = nexts[move];
        if (next == RestGraph::kRefused) continue;
        ++presses;
        if (next == RestGraph::kEndless || (next >= 0 && to_finish[static_cast<std::size_t>(next)] == kNever)) {
          ++into_traps;
        }
        const bool shortest = next == RestGraph::kFinishes || (next >= 0 && to_finish[static_cast<std::size_t>(next)] == d - 1);
        if (!shortest) continue;
        if (id == 0) ++difficulty.first_good;
        const long cells = graph.Cells(id, move);
        if (next == RestGraph::kFinishes) {  // only where d is 1; the finishing press counts no detour or change
          route.slid = std::min(route.slid, cells);
          route.detours = 0;
          route.colour_changes = 0;
          ++route.solutions;
          continue;
        }
        const RouteBest& after = best[route_of[static_cast<std::size_t>(next)]];
        const int changes = graph.Colour(static_cast<std::uint32_t>(next)) != graph.Colour(id) ? 1 : 0;
        route.slid = std::min(route.slid, cells + after.slid);
        route.detours = std::min(route.detours, (IsDetour(graph, id, next) ? 1 : 0) + after.detours);
        route.colour_changes = std::min(route.colour_changes, changes + after.colour_changes);
        route.solutions = std::min(route.solutions + after.solutions, kSolutionCountCap + 1);
      }
      exposure_sum += static_cast<double>(into_traps) / static_cast<double>(presses);
      route_of[id] = static_cast<std::uint32_t>(best.size());
      best.push_back(route);
    }
  }
  reading.bytes = std::max(reading.bytes, held + count * sizeof(std::uint32_t) +
                                              best.capacity() * sizeof(RouteBest));

  const RouteBest& from_start = best[route_of[0]];
  difficulty.slid = from_start.slid;
  difficulty.detours = from_start.detours;
  difficulty.colour_changes = from_start.colour_changes;
  difficulty.solutions = from_start.solutions;
  difficulty.solutions_capped = from_start.solutions > kSolutionCountCap;
  difficulty.trap_exposure = exposure_sum / static_cast<double>(best.size());
  difficulty.rating = RateDifficulty(difficulty);
  reading.difficulty = difficulty;
  return reading;
}

}  // namespace levels
