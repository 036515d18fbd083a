// The level generator: simulated annealing over layouts, every candidate explored by the
// solver and scored by its difficulty, kept inside the designer's constraints.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "measure/difficulty.h"
#include "layout.h"
#include "format/level_source.h"

namespace levels {

// The interiors the generator builds, inside their ring of walls: at least 3 x 3, and at most
// what shows whole in the window at the starting cell size, as check asks of every level.
// generate and the designer's page hold the designer's sizes to these.
inline constexpr int kSmallestInteriorSide = 3;
inline constexpr int kLargestInteriorWidth = board::kBoardRoomX / kStartingTileSize - 2;
inline constexpr int kLargestInteriorHeight = board::kBoardRoomY / kStartingTileSize - 2;

// The wall time of a search given neither evaluations nor seconds.
inline constexpr double kDefaultSearchSeconds = 60;

// What the designer asks for; generate's options fill it.
struct GeneratorOptions {
  LayoutShape shape;
  int par_min = 15;  // fewest moves the level may take, inclusive
  int par_max = 45;
  bool traps_allowed = true;  // false: no rest state the player can reach may be a trap
  std::uint64_t seed = 1;
  // The budget of one level's search: a number of evaluations (the same level whatever
  // jobs is and however fast the machine), or else seconds of wall time. With evaluations,
  // seconds are only a limit: a search that reaches it first ends with its best so far; when
  // the evaluations run out first, the time never shows in the level.
  std::optional<std::uint64_t> evaluations;
  std::optional<double> seconds;  // with no evaluations either, kDefaultSearchSeconds
  int jobs = 1;  // threads; they only change how soon the search ends
  bool frame_by_frame = false;  // candidates searched by the reference search, for the benchmark
};

// A level found, with what the solver said of it.
struct GeneratedLevel {
  LevelSource source;  // titled, with par and a shortest solution
  Difficulty difficulty;
  std::uint64_t evaluations = 0;      // candidates the search explored
  std::uint64_t states_explored = 0;  // rest states over all of them
};

// How a search is going, for the progress line.
struct SearchProgress {
  std::uint64_t evaluations = 0;
  double seconds = 0;
  std::optional<double> best_rating;  // of the best level inside the constraints so far
  double seconds_left = 0;            // an estimate when the budget is evaluations, at most the limit
  // The best level so far as a source, untidied, with par and solution; empty while none is
  // inside the constraints. The page opens it when its user stops a search it cannot reach.
  std::string best_source;
};

using ProgressReport = std::function<void(const SearchProgress&)>;

// Searches for level number `number` (from 1) of the run seeded options.seed, titled
// "Generated <seed>-<number>". Stops early, keeping the best so far, once stop is set or
// the seconds run out; evaluations in the level found fewer than the budget asked tell so.
// Returns nothing when no candidate inside the constraints was found. progress, when
// given, is called from the calling thread a few times a second. Called by generate and by
// the benchmark.
std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, int number,
                                            const std::atomic<bool>& stop, const ProgressReport& progress = {});

// The par range of level index (from 0) of count levels that rise from par_min to par_max:
// the range cut into count stretches as even as whole moves allow, in order; where the
// range holds fewer moves than levels, neighbours share a move. Called by generate
// --rising and by the designer's page when it fills a set.
std::pair<int, int> RisingParRange(int par_min, int par_max, int count, int index);

// The source text of a generated level: a comment line with every measure, then the
// source as show writes it. Called by generate for each level it writes.
std::string GeneratedSourceText(const GeneratedLevel& level);

}  // namespace levels
