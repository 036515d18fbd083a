// The recorded solutions of the shipped levels, as the actions a player performs.
#pragma once

#include <vector>

#include "headless_replay.h"

namespace e2e {

// The recorded solution of a shipped level, as arrow key actions. Throws when the level
// has no source or the source records no solution. Called by the tests that play the
// shipped levels in a window or a page.
std::vector<Action> ShippedSolution(int level);

}  // namespace e2e
