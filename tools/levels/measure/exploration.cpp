// The search's graph read by the difficulty measure, whose backward sweep from the
// finishing states also finds the traps.
#include "exploration.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace levels {

Exploration Explore(const LoadedBoard& board, const SolverLimits& limits) {
  Exploration result;
  if (!board.has_start) {
    result.status = SolveStatus::kNoStart;
    return result;
  }
  const auto began = std::chrono::steady_clock::now();
  RestSearch search(board, limits);
  // Fills only the SearchResult part of the result; difficulty stays empty until a solved level is
  // measured below.
  static_cast<SearchResult&>(result) = search.Run();
  if (result.status == SolveStatus::kSolved) {
    GraphReading reading =
        MeasureDifficulty(search.Graph(), limits.measure_difficulty ? GraphWork::kAll : GraphWork::kTrapsOnly);
    result.traps = reading.trap_states;
    result.difficulty = reading.difficulty;
    // The search still holds its graph while the reading is made, so the two add up; the peak is
    // that sum or the search's own, whichever is larger.
    result.bytes = std::max(result.bytes, search.BytesHeld() + reading.bytes);
    if (limits.map_rest_cells) result.rest_cells = search.MapRestCells(reading.finishable);
  } else if (result.status == SolveStatus::kUnsolvable && limits.map_rest_cells) {
    // No state of an unsolvable level can reach the exit, so each is marked unfinishable without a
    // reading.
    result.rest_cells = search.MapRestCells(std::vector<bool>(result.states, false));
  }
  // The time covers the search, the measuring and the mapping of rest cells.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return result;
}

}  // namespace levels
