// The game's first frame of a level on the headless canvas, and the part of the window that
// holds it: what render saves as a picture and the designer's page shows.
#pragma once

#include "board/colour_marks.h"
#include "map_loader.h"
#include "platform/draw/canvas.h"

namespace levels {

// A rectangle of the window, in pixels.
struct PixelBox {
  int width;
  int height;
  int left = 0;
  int top = 0;
};

// The cell size a picture of this board uses: the game's starting size when the board shows
// whole in the window at it, else the largest that does, at least the game's smallest.
// Called by render and by the designer's page when no cell size is chosen.
int FittingTileSize(const TGameMap& map);

// What a picture of a level shows besides the board.
enum class Counters { kShown, kLeftOut };

// Draws the level's first frame (the player and, if shown, its counters, then the board,
// with the colour marks if asked for) at tile_size pixels a cell onto the runtime's fresh
// canvas and returns it. Called by the picture writers and by the designer's page for every
// redraw of its board.
const platform::Canvas& DrawFirstFrame(const LoadedBoard& board, int tile_size, Counters counters,
                                       board::ColourMarks marks = board::ColourMarks::kOff);

// From the window's top-left corner to just past the last pixel that is not black, with a
// little black space kept around the drawing. Called by render and the designer's page.
PixelBox DrawnBox(const platform::Canvas& canvas);

}  // namespace levels
