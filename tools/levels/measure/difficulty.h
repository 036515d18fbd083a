// How hard a level is, read off the rest-state graph the solver explored: the shortest
// route's length and cells, how easily a press leads into a dead end, how much the shortest
// routes must interleave their goals, and one rating that sorts levels at a glance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/rest_graph.h"

namespace levels {

// Beyond this many distinct shortest press sequences the count says "more than".
inline constexpr std::uint64_t kSolutionCountCap = 1000;

struct Difficulty {
  int par = 0;                         // the fewest presses that finish the level
  long slid = 0;                       // the fewest cells slid over all shortest routes
  std::uint64_t states = 0;            // rest states reachable from the start
  double traps = 0;                    // share of them from which the level cannot be finished
  double trap_exposure = 0;            // mean share of trap presses at states on shortest routes
  std::optional<int> first_trap;       // fewest presses from the start into a trap or an endless slide; none without
  int detours = 0;                     // fewest presses on a shortest route that do not paint when they could
  int colour_changes = 0;              // fewest presses on a shortest route that change the colour carried
  std::uint64_t solutions = 0;         // distinct shortest press sequences, at most kSolutionCountCap + 1
  bool solutions_capped = false;       // true: more than kSolutionCountCap
  int first_good = 0;                  // presses at the start that begin a shortest route
  double rating = 0;                   // 1 to 10, by the formula documented beside its code
};

// What the measure read off a graph, with what the solver reports beside it.
struct GraphReading {
  std::optional<Difficulty> difficulty;  // nothing when the start cannot reach the live exit
  std::size_t trap_states = 0;            // rest states from which the level cannot be finished
  std::vector<bool> finishable;           // per state: the live exit can still be reached from it
  std::size_t bytes = 0;                  // memory the reading held at its peak
};

// How much of the graph to read: only which states are traps, or every measure.
enum class GraphWork { kTrapsOnly, kAll };

// Measures a fully explored graph: every reachable state is in it with all its presses.
// Called by the solver once it has explored every rest state; the rating is set by
// RateDifficulty. kTrapsOnly leaves difficulty empty, for a plain solve.
GraphReading MeasureDifficulty(const RestGraph& graph, GraphWork work = GraphWork::kAll);

// One number from 1 (gentle) to 10 (hard) from the other measures; the formula is beside
// its code. Called by MeasureDifficulty, and by anyone who changes a measure by hand.
double RateDifficulty(const Difficulty& difficulty);

}  // namespace levels
