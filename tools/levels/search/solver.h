// The fewest moves that finish a level: a breadth-first search over the player's rest
// states (cell, colour carried, painted targets), every slide made by the game's own rules.
// It explores every reachable rest state, so it can also tell which of them are traps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "format/map_loader.h"
#include "rest_graph.h"
#include "slide.h"

namespace levels {

// Beyond these the search stops and says so instead of running on.
struct SolverLimits {
  std::size_t max_states = 3'000'000;  // rest states held at once; about 40 to 65 bytes each with the measure
  double max_seconds = 30.0;
  bool measure_difficulty = true;  // false: par and traps only, the plain solve the benchmark compares with
  bool map_rest_cells = true;  // false: no rest_cells, for searches that only want the measures
  bool frame_by_frame = false;  // true: every press played step by step, the reference that
                                // slides by table (search/slide_table.h) are held to
};

enum class SolveStatus {
  kSolved,      // optimum and solution are set
  kUnsolvable,  // every reachable rest state was explored and none finishes the level
  kNoStart,     // the board has no start cell
  kStateLimit,  // stopped at max_states
  kTimeLimit,   // stopped at max_seconds
};

// A slide found while exploring that a closed, well-made level must not have.
struct SlideFault {
  std::string moves;  // from the start: the moves to a rest state, then the faulty move
  int x = 0;          // where it went wrong: the cell left over the edge, or the start of the loop
  int y = 0;
  bool hit_cap = false;  // an endless slide caught only by kSlideStepCap
};

// What one press does from a rest state.
enum class PressOutcome : std::uint8_t {
  kRefused,   // a wall is beside the player: the key is not taken
  kGood,      // the player comes to rest where the level can still be finished
  kFinishes,  // the player enters the live exit
  kTrap,      // the player comes to rest where the level can no longer be finished
  kEndless,   // the player slides round a loop for ever
  kLeaves,    // the slide would leave the board (the game stops it at the edge)
};

// The rest states found on one cell, and what each press does from the first of them the
// search reached (the one the shortest way there leads to).
struct RestCell {
  int x = 0;
  int y = 0;
  std::uint32_t states = 0;  // rest states on this cell (colours carried, targets painted)
  std::uint32_t traps = 0;   // of them, those from which the level cannot be finished
  std::array<PressOutcome, 4> presses{};  // by player::Direction
};

// What the search found. The measure adds its reading of the graph (measure/exploration.h).
struct SearchResult {
  SolveStatus status = SolveStatus::kUnsolvable;
  int optimum = 0;
  std::string solution;       // one shortest solution as move letters
  std::size_t states = 0;     // rest states reached, the start included
  std::size_t traps = 0;      // of them, those from which the level cannot be finished
  bool traps_known = false;   // false when the search stopped at a limit: traps is not counted
  std::size_t bytes = 0;      // memory held at the peak: states, tables, the slider; with the measure's (Explore)
  double seconds = 0;
  std::optional<SlideFault> leak;     // the first slide found that would leave the board
  std::optional<SlideFault> endless;  // the first slide found that never ends (a dead move)
  SlideLog log;                       // what all explored slides did, for diagnosis
  std::vector<RestCell> rest_cells;   // when traps_known: every cell the player rests on, the
                                      // start's cell first, in the order the search reached them
};

// The breadth-first search over one board's rest states, kept alive after it ran so that
// the graph it recorded can be read and the rest cells mapped with what the reading found.
// Used by Explore (measure/exploration.h), which is what everyone else calls.
class RestSearch {
 public:
  // board must have a start.
  RestSearch(const LoadedBoard& board, const SolverLimits& limits);
  ~RestSearch();

  // Explores from the start until every rest state is found or a limit is reached. A level
  // explored to the end is kSolved when a press finishes it, else kUnsolvable with every
  // state a trap.
  SearchResult Run();

  // Every rest state found and the presses between them, numbered as found.
  const RestGraph& Graph() const;

  // The memory the search holds now: after Run, the keys and the graph without the index
  // that found them, which Run gives back. Explore adds the measure's memory to it.
  std::size_t BytesHeld() const;

  // The rest states and traps per cell, and the four presses from the first state on each;
  // finishable tells per state whether the level can still be finished from it.
  std::vector<RestCell> MapRestCells(const std::vector<bool>& finishable);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace levels
