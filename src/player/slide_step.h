// The rules of one frame's move, with no input and no drawing: the player advances one
// cell and the tile there acts on it. The frame update, the level tools and the tests all
// move the player through this one function.
#pragma once

#include <cstdint>

class TPlayer;
class TGameMap;

namespace player {

enum class SlideOutcome {
  kResting,   // no step was set: the player stayed, and its own cell acted again
  kMoved,     // advanced one cell and is still sliding, perhaps turned by a deflector
  kStopped,   // a wall or the board's edge stopped it; it now rests on the previous cell
  kLiveExit,  // it is on the exit while no unpainted target is left: the level is done
};

enum class PaintChange {
  kNone,
  kPainted,    // the cell entered was a target of the player's colour and is now painted
  kUnpainted,  // the cell entered was painted in another colour and is a target again
};

// What one step did: the outcome, and what the level tool needs to know beyond it.
struct StepResult {
  SlideOutcome outcome = SlideOutcome::kResting;
  bool at_edge = false;  // kStopped by the board's edge rather than by a wall
  PaintChange paint = PaintChange::kNone;
};

// Moves the player one cell by its step and applies the tile's effect: walls stop it,
// deflectors turn it, pots colour it, targets are painted or unpainted (all_painted then
// takes board::CheckPaint). Loading the next level at a live exit is the caller's work.
// Everything beyond the board's edge acts as a wall, so a slide toward an open edge ends
// on the last cell inside, and a player left outside a smaller board stays where it is.
StepResult SlideStep(TPlayer& player, TGameMap& map, std::uint8_t& all_painted);

// Whether cell (x, y) lies on the board: columns 0 to Width, rows 0 to Height. Everything
// beyond acts as a wall; the level tool asks it to find slides that would leave the board.
bool OnBoard(const TGameMap& map, int x, int y);

// Whether the player may enter cell (x, y): it lies on the board (columns 0 to Width, rows
// 0 to Height) and holds no wall. The arrow-key test asks it for the neighbour a key points
// to, so a key is refused exactly where a slide would stop; solvers ask the same.
bool IsOpenCell(const TGameMap& map, int x, int y);

}  // namespace player
