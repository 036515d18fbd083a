// Pictures of levels for the guides and for designers: the game's own drawing of a level at
// its start, on the headless canvas, saved as PNG.
#pragma once

#include <string>

#include "board/colour_marks.h"
#include "format/first_frame.h"
#include "format/map_loader.h"
#include "format/problem.h"

namespace levels {

// Draws board as the game's first frame of the level shows it (the player and its counters,
// then the board, with the colour marks if asked for) at tile_size pixels a cell, and writes
// the part of the window that holds the drawing to a PNG file. Returns what went wrong, or
// nothing. Called by render.
Problem RenderLevelPng(const LoadedBoard& board, int tile_size, const std::string& path, board::ColourMarks marks);
// The same without the marks.
Problem RenderLevelPng(const LoadedBoard& board, int tile_size, const std::string& path);

// Draws the same frame without the counters and writes only the board's cells: a square
// board makes a square picture. Called by the build of the package's icon.
Problem RenderBoardPng(const LoadedBoard& board, int tile_size, const std::string& path);

}  // namespace levels
