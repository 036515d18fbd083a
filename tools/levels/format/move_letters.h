// The letters a solution is written in: one per move, as level sources and the solver's
// answers spell them.
#pragma once

#include <optional>

#include "player/directions.h"

namespace levels {

// A move is an arrow key's direction; player::kArrows lists them.
using Move = player::Direction;

// The letter a solution writes for a move (L, R, U, D), and back; MoveOf gives nothing for
// any other character.
char MoveLetter(Move move);
std::optional<Move> MoveOf(char letter);

}  // namespace levels
