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

// Moves the player one cell by its step and applies the tile's effect: walls stop it,
// deflectors turn it, pots colour it, targets are painted or unpainted (all_painted then
// takes map.CheckPaint()). Loading the next level at a live exit is the caller's work.
SlideOutcome SlideStep(TPlayer& player, TGameMap& map, std::uint8_t& all_painted);

}  // namespace player
