// The colour marks: each colour's shape, where it lies in a cell and the ink it is drawn in.
#include "colour_marks.h"

#include <algorithm>

#include "platform/platform.h"
#include "tiles.h"

namespace board {
namespace {

constexpr Rgb kBlackInk = {0, 0, 0};
// Below this cell size the mark takes the whole cell: a smaller square would leave the four
// shapes too few pixels to differ in.
constexpr int kSmallCell = 4;

// Relative luminance in ten-thousandths, for colours whose channels are each 0 or 255 (all
// of the game's): the channels' weights summed, no gamma to undo.
constexpr int LuminanceOf(const Rgb& colour) {
  return (colour.r == 255 ? 2126 : 0) + (colour.g == 255 ? 7152 : 0) + (colour.b == 255 ? 722 : 0);
}
static_assert(LuminanceOf(kWhite) == 10000);

// Black contrasts more than white with a colour of luminance above 0.1791, where both
// contrast ratios (L + 0.05) / 0.05 and 1.05 / (L + 0.05) are equal: red, green and
// yellow take black ink, blue takes white.
constexpr int kEqualContrastLuminance = 1791;
constexpr Rgb InkOnFill(const Rgb& fill) {
  return LuminanceOf(fill) > kEqualContrastLuminance ? kBlackInk : kWhite;
}

void Rect(int x, int y, int w, int h) { platform::DrawRect(x, y, w, h); }

}  // namespace

MarkShape MarkShapeOf(std::uint8_t color_index) {
  switch (color_index) {
    case ColorRed: return MarkShape::kBarAcross;
    case ColorBlue: return MarkShape::kBarUpright;
    case ColorGreen: return MarkShape::kPlus;
    default: return MarkShape::kBlock;
  }
}

MarkBox MarkBoxOf(int size) {
  const int inset = size < kSmallCell ? 0 : size / 4;
  const int side = size - 2 * inset;
  return {inset, side, std::max(1, side / 4), std::max(1, side / 2)};
}

void DrawColourMark(std::uint8_t color_index, bool on_fill, int left, int top, int size) {
  const Rgb ink = on_fill ? InkOnFill(kColorRgb[color_index]) : kWhite;
  platform::SetColor(ink.r, ink.g, ink.b);
  const MarkBox box = MarkBoxOf(size);
  const int x = left + box.inset;
  const int y = top + box.inset;
  const int bar_offset = (box.side - box.thickness) / 2;
  switch (MarkShapeOf(color_index)) {
    case MarkShape::kBarAcross:
      Rect(x, y + bar_offset, box.side, box.thickness);
      break;
    case MarkShape::kBarUpright:
      Rect(x + bar_offset, y, box.thickness, box.side);
      break;
    case MarkShape::kPlus:
      Rect(x, y + bar_offset, box.side, box.thickness);
      Rect(x + bar_offset, y, box.thickness, box.side);
      break;
    case MarkShape::kBlock: {
      const int block_offset = (box.side - box.block) / 2;
      Rect(x + block_offset, y + block_offset, box.block, box.block);
      break;
    }
  }
}

}  // namespace board
