// Drawing the board on the canvas at a given cell size.
#pragma once

#include <cstdint>

#include "colour_marks.h"
#include "game_map.h"

namespace board {

// Draws every visible cell of map, tile_size pixels a cell from the drawing origin, and a
// hint naming the missing file when the board has no cells. Exit arrows flicker when
// all_painted is 1; with marks on, every coloured cell carries its colour's mark. Leaves
// white in effect; returns 0. The game's TGameMap::Render passes its globals here; the level
// tool draws its pictures with it.
int DrawBoard(const TGameMap& map, int tile_size, std::uint8_t all_painted,
              ColourMarks marks = ColourMarks::kOff);

// The white wall lines around cell (x, y) toward the neighbours on the board that are
// walls. DrawBoard draws them for every cell with strokes of its own.
void DrawWallLines(const TGameMap& map, std::uint8_t x, std::uint8_t y, int tile_size);

}  // namespace board
