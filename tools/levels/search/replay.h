// Plays a recorded solution move by move, as a player pressing those arrow keys would.
#pragma once

#include <string>

#include "format/map_loader.h"
#include "format/problem.h"

namespace levels {

// What goes wrong when the moves are played from the start: a refused key, a slide that
// never ends, the level finished before the last move, or the moves running out before the
// exit. Nothing when the last move enters the live exit. Called by check.
Problem ReplayProblem(const LoadedBoard& board, const std::string& moves);

}  // namespace levels
