// A level explored and measured: the search's findings with the difficulty read off its
// graph, and the traps that reading finds. What solve, check, the generator and the
// designer's page ask for.
#pragma once

#include <optional>

#include "difficulty.h"
#include "format/map_loader.h"
#include "search/solver.h"

namespace levels {

struct Exploration : SearchResult {
  std::optional<Difficulty> difficulty;  // set when the level is solved within the limits
};

// Explores board from its start, then reads the graph: the traps, the measures (unless
// limits.measure_difficulty is off) and the rest cells (when limits.map_rest_cells).
// Called by solve, check, the generator, the page's verdict and the benchmarks.
Exploration Explore(const LoadedBoard& board, const SolverLimits& limits);

}  // namespace levels
