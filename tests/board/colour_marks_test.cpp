// The colour marks on the software canvas: each colour's shape and ink on targets, painted
// targets and pots at the smallest and the largest cell, drawn over the cell as it always
// looked; and at every cell size the four colours' cells differ with the colours taken away.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "board/colour_marks.h"
#include "board/game_map_render.h"
#include "platform/platform.h"
#include "platform/system/runtime.h"
#include "support/board_picture.h"

namespace {

using board::ColourMarks;
using platform::MakePixel;
using platform::Pixel;

constexpr Pixel kBlack = MakePixel(0, 0, 0);
constexpr Pixel kWhitePixel = MakePixel(255, 255, 255);

// The board's characters for each colour's target, painted target and pot, red first.
const std::string kTargets = "rbgy";
const std::string kPainted = "1234";
const std::string kPots = "RBGY";

// The window's pixels after drawing a board of one row at size pixels a cell; they last
// until the next drawing.
const Pixel* Drawn(const std::string& row, int size, ColourMarks marks) {
  platform::ResetRuntime(nullptr);
  platform::SetDrawOrigin(board::kBoardOriginX, board::kBoardOriginY);
  TGameMap map;
  test_support::PlaceBoard(map, {row});
  EXPECT_EQ(board::DrawBoard(map, size, 0, marks), 0);
  const platform::Canvas& canvas = platform::CurrentRuntime().canvas;
  EXPECT_EQ(canvas.Color(), kWhitePixel) << "white is left in effect";
  return canvas.Data();
}

std::vector<Pixel> Copied(const Pixel* window) {
  return {window, window + static_cast<std::size_t>(platform::Canvas::kWidth) * platform::Canvas::kHeight};
}

struct Box {
  int left, top, width, height;
};

// The window's index of a pixel given in the board's drawing coordinates.
std::size_t Index(int x, int y) {
  return static_cast<std::size_t>(y + board::kBoardOriginY) * platform::Canvas::kWidth + x + board::kBoardOriginX;
}

// The cells drawn with the marks equal the cells without them, but for the mark's boxes,
// which are all ink.
TEST(ColourMarks, EachColoursMarkAtTheSmallestAndLargestCell) {
  struct Case {
    int size;
    int colour;  // 0 red, 1 blue, 2 green, 3 yellow
    std::vector<Box> mark;
  };
  // At 2 pixels the mark fills the cell's square of 2 x 2: red its top row, blue its left
  // column, green both, yellow the one pixel at the top left. At 64 it lies in the middle
  // 32 x 32 square: bars 8 thick, the block 16 a side.
  const Case cases[] = {
      {kSmallestTileSize, 0, {{0, 0, 2, 1}}},
      {kSmallestTileSize, 1, {{0, 0, 1, 2}}},
      {kSmallestTileSize, 2, {{0, 0, 2, 1}, {0, 0, 1, 2}}},
      {kSmallestTileSize, 3, {{0, 0, 1, 1}}},
      {kLargestTileSize, 0, {{16, 28, 32, 8}}},
      {kLargestTileSize, 1, {{28, 16, 8, 32}}},
      {kLargestTileSize, 2, {{16, 28, 32, 8}, {28, 16, 8, 32}}},
      {kLargestTileSize, 3, {{24, 24, 16, 16}}},
  };
  // On a target's black the ink is white; on a fill black, but white on blue.
  const Pixel fill_ink[] = {kBlack, kWhitePixel, kBlack, kBlack};
  for (const Case& c : cases) {
    for (const auto& [kinds, on_fill] : {std::pair{kTargets, false}, {kPainted, true}, {kPots, true}}) {
      const char cell = kinds[c.colour];
      SCOPED_TRACE(testing::Message() << "cell '" << cell << "' at " << c.size << " pixels");
      std::vector<Pixel> expected = Copied(Drawn(std::string(1, cell), c.size, ColourMarks::kOff));
      const Pixel ink = on_fill ? fill_ink[c.colour] : kWhitePixel;
      for (const Box& box : c.mark) {
        for (int y = box.top; y < box.top + box.height; ++y) {
          for (int x = box.left; x < box.left + box.width; ++x) expected[Index(x, y)] = ink;
        }
      }
      const std::vector<Pixel> marked = Copied(Drawn(std::string(1, cell), c.size, ColourMarks::kOn));
      if (marked == expected) continue;
      int shown = 0;
      for (std::size_t i = 0; i < marked.size() && shown < 3; ++i) {
        if (marked[i] == expected[i]) continue;
        ++shown;
        ADD_FAILURE() << "window pixel (" << i % platform::Canvas::kWidth << ", " << i / platform::Canvas::kWidth
                      << ") is " << std::hex << marked[i] << ", expected " << expected[i];
      }
    }
  }
}

// The pixels of the cell in column x, its right and bottom neighbours' first column and row
// too (where a target's cross ends), with every colour but black and white made one: what is
// left to an eye that sees no colour at all.
std::string WithoutColour(const Pixel* window, int x, int size) {
  std::string cell;
  for (int row = 0; row <= size; ++row) {
    for (int column = x * size; column <= x * size + size; ++column) {
      const Pixel pixel = window[Index(column, row)];
      cell += pixel == kBlack ? '.' : pixel == kWhitePixel ? 'W' : 'c';
    }
  }
  return cell;
}

// The four colours of one kind in a row, floor between them: with the marks the four cells
// differ, without them they are one and the same.
TEST(ColourMarks, TheFourColoursDifferWithoutColourAtEveryCellSize) {
  for (int size = kSmallestTileSize; size <= kLargestTileSize; ++size) {
    for (const std::string& kinds : {kTargets, kPainted, kPots}) {
      const std::string row = {kinds[0], '.', kinds[1], '.', kinds[2], '.', kinds[3]};
      for (const ColourMarks marks : {ColourMarks::kOn, ColourMarks::kOff}) {
        const Pixel* window = Drawn(row, size, marks);
        std::set<std::string> seen;
        for (int colour = 0; colour < 4; ++colour) seen.insert(WithoutColour(window, 2 * colour, size));
        if (marks == ColourMarks::kOn) {
          EXPECT_EQ(seen.size(), 4u) << "cells " << kinds << " at " << size << " pixels";
        } else {
          EXPECT_EQ(seen.size(), 1u) << "without the marks only colour tells " << kinds << " apart";
        }
      }
    }
  }
}

}  // namespace
