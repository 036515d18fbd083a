// The completion check: any unpainted target anywhere on the board, first cell to last.
#include <gtest/gtest.h>

#include <string>

#include "board/game_map_load.h"
#include "support/board_picture.h"

namespace {

using test_support::Picture;

// A 256 x 256 board of floor with one cell changed.
Picture LargestWith(int x, int y, char cell) {
  Picture rows(256, std::string(256, '.'));
  if (x >= 0) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = cell;
  return rows;
}

TEST(CheckPaint, FindsAnUnpaintedTargetAnywhere) {
  const struct {
    const char* what;
    Picture board;
    std::uint8_t result;
  } cases[] = {
      {"a target in the first cell", {"r..", "..."}, 0},
      {"a target only in the last cell", {"...", "..y"}, 0},
      {"every target painted", {"12", "34"}, 1},
      {"pots, painted targets and exits do not count", {"RBGY", "1>23"}, 1},
      {"no target on the largest board", LargestWith(-1, -1, '.'), 1},
      {"a target in the last cell of the largest board", LargestWith(255, 255, 'g'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGameMap map;
    test_support::PlaceBoard(map, c.board);
    EXPECT_EQ(board::CheckPaint(map), c.result);
  }
}

TEST(CheckPaint, LooksOnlyAtTheCellsWidthAndHeightName) {
  // After a failed reload the old, larger grid stays while Width and Height read 0.
  TGameMap map;
  test_support::PlaceBoard(map, {".r", "b."});
  map.Width = 0;
  map.Height = 0;
  EXPECT_EQ(board::CheckPaint(map), 1);
}

}  // namespace
