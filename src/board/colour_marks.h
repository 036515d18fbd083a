// Marks that name a colour without colour: one shape per colour on every target, painted
// target and paint pot, for players who tell the colours apart badly or not at all.
#pragma once

#include <cstdint>

namespace board {

// Whether the board carries the marks. Off unless the player asks for them; off, the board
// looks exactly as it always has.
enum class ColourMarks { kOff, kOn };

// The shape that names each colour: red a bar across, blue a bar upright, green both (a
// plus), yellow a block. They differ in shape, so they stay apart whatever colours the eye
// confuses, and they still differ at the smallest cell (see MarkBox).
enum class MarkShape { kBarAcross, kBarUpright, kPlus, kBlock };
MarkShape MarkShapeOf(std::uint8_t color_index);

// Where a mark lies in a cell of size pixels: a square in the middle, about half the cell,
// the whole cell below 4 pixels, so that even at 2 pixels a cell the four marks cover
// different pixels. The bars run across the whole square, the block is half its side.
struct MarkBox {
  int inset;      // from the cell's left and top edges to the square
  int side;       // of the square
  int thickness;  // of a bar
  int block;      // side of the block
};
MarkBox MarkBoxOf(int size);

// Draws the mark of color_index (1 to 4) over the cell at (left, top), size pixels a side,
// in an ink that stands out from what lies under it: white on a target's black, and on a
// painted target's or a pot's fill black or white, whichever its colour is further from.
// on_fill tells which. Leaves the ink in effect. Called by DrawBoard after the cell's strokes.
void DrawColourMark(std::uint8_t color_index, bool on_fill, int left, int top, int size);

}  // namespace board
