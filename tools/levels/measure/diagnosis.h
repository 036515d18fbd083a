// Why a level cannot be finished, said the way a designer thinks about it.
#pragma once

#include <functional>
#include <string>

#include "format/map_loader.h"
#include "exploration.h"

namespace levels {

// Names a cell in messages: a source's file:line:column, or column and row of a level file.
using CellNamer = std::function<std::string(int x, int y)>;

// The simplest cause found for a level that exploration proved unsolvable: no exit, a
// player that cannot move, a colour with no reachable pot, a target never crossed while
// carrying its colour, an exit out of reach once all is painted, or else targets that are
// never all painted at once. Called by solve and check.
std::string UnsolvableCause(const LoadedBoard& board, const Exploration& exploration, const CellNamer& name);

}  // namespace levels
