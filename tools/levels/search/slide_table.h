// Slides summarised once per board: walls and deflectors never move, so where a slide from
// a cell in a direction goes does not depend on the colour carried or the targets painted.
// Only what it passes on the way acts on those, and the solver plays that from the summary.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/game_map.h"
#include "format/move_letters.h"

namespace levels {

// Every cell that holds a target or a painted target, column by column; a target's place in
// this list is its bit in the solver's rest states, and its number in a slide's summary.
std::vector<std::pair<int, int>> TargetCells(const TGameMap& map);

// Something a slide passes that acts on the colour, the paint, or ends it at a live exit.
struct SlidePass {
  enum class Kind : std::uint8_t { kPot, kTarget, kExit };
  std::int32_t frame;   // the step that enters the cell, counted from 1
  std::int32_t target;  // kTarget: its place in TargetCells
  Kind kind;
  std::uint8_t colour;  // kPot: the colour it gives; kTarget: the target's colour
  std::uint8_t x, y;
};

// A slide's path from rest in one direction, as SlideStep would move on an empty board of
// the same walls and deflectors.
struct SlideSummary {
  enum class Kind : std::uint8_t {
    kRefused,  // a wall or the edge is beside: the key is not taken
    kRest,     // the path comes to rest at (x, y) after frames steps, the last one stopped
    kEndless,  // the path repeats with nothing on the repeating part: the slide loops for
               // ever once past passes, and the frame-by-frame step notices it at (x, y)
    kStepped,  // the repeating part passes a pot, a target or the exit: what it does there
               // depends on the colour and the paint, so the slide is played step by step
  };
  Kind kind = Kind::kRefused;
  bool leaves = false;  // kRest: the board's edge stopped it, not a wall
  std::uint8_t x = 0, y = 0;
  std::int32_t frames = 0;
  std::uint32_t first = 0;  // its passes are Passes()[first .. first + count)
  std::uint32_t count = 0;
};

// The summaries of one board, each made the first time it is asked for. Used by the solver.
class SlideTable {
 public:
  explicit SlideTable(const TGameMap& map);

  // The slide from rest on cell (x * (Height + 1) + y) in direction move. The solver asks
  // it for every press.
  const SlideSummary& At(std::size_t cell, std::size_t move) {
    const std::size_t slot = cell * kMoves + move;
    if (made_[slot] < 0) Make(cell, move, slot);
    return summaries_[static_cast<std::size_t>(made_[slot])];
  }

  // The four presses from rest on one cell, as the solver plays them when keys are one word:
  // a quiet press (one that passes nothing and stops at a wall) only moves the player, to
  // quiet_to; a loud one is played from At; the others are refused. Most presses are quiet.
  struct CellPresses {
    std::uint16_t quiet_to[4];  // by direction, for the quiet ones: the cell it comes to rest on
                                // (a board has at most 256 x 256 cells)
    std::uint8_t quiet = 0;     // bit per direction
    std::uint8_t loud = 0;
  };
  const CellPresses& PressesFrom(std::size_t cell) {
    if (!presses_made_[cell]) MakePresses(cell);
    return presses_[cell];
  }

  // Every summary's passes, one after the other; the solver plays a summary's share of them.
  const std::vector<SlidePass>& Passes() const { return passes_; }

  // Gives back the steps between cells that paths are walked on; a summary made after this
  // makes them again. The solver calls it once its search is over: it asks again only for
  // slides the search already made.
  void DropSteps();

  // The memory the table holds, for the solver's memory figure.
  std::size_t BytesHeld() const;

 private:
  static constexpr std::size_t kMoves = 4;

  // A place on a path: the cell the player is on and the direction it moves in, as
  // cell * kMoves + move.
  using Node = std::uint32_t;
  static constexpr Node kStops = 0xFFFFFFFD;        // the next step stops at a wall
  static constexpr Node kStopsAtEdge = 0xFFFFFFFE;  // the next step stops at the board's edge
  static constexpr Node kUnmade = 0xFFFFFFFF;

  void Make(std::size_t cell, std::size_t move, std::size_t slot);
  void MakePresses(std::size_t cell);
  Node Next(Node node) {
    const Node next = steps_[node];
    return next != kUnmade ? next : MakeNext(node);
  }
  Node MakeNext(Node node);
  static bool Stops(Node next) { return next == kStops || next == kStopsAtEdge; }
  void NotePass(Node node, std::int32_t frame);
  void EndInLoop(Node start, std::int32_t length, SlideSummary& summary);

  std::size_t rows_;
  TGameMap bare_;                      // the board with pots, targets and the exit taken out
  std::vector<std::uint8_t> tiles_;    // the board's own codes, per cell
  std::vector<bool> acts_;             // per cell: it holds a pot, a target or the exit
  std::vector<std::int32_t> target_at_;  // per cell: its place in TargetCells, or -1
  std::vector<std::int32_t> made_;     // per cell and direction: its summary, or -1
  std::vector<CellPresses> presses_;   // per cell, once made: what PressesFrom says
  std::vector<bool> presses_made_;
  std::vector<SlideSummary> summaries_;
  std::vector<SlidePass> passes_;
  // Per node, once made: the node one step of SlideStep leads to, or kStops, kStopsAtEdge.
  // Paths share their steps, so each is played once per board.
  std::vector<Node> steps_;
};

}  // namespace levels
