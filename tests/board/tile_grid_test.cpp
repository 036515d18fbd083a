// The one accessor of the board's cells: nothing outside the grid is ever read or written.
#include <gtest/gtest.h>

#include "board/tile_grid.h"

namespace {

using board::TileGrid;

// Valid cells are x 0 to 2 and y 0 to 1, so (3, 0) and (0, 2) are the first ones past each edge.
// The closing loop shows that no ignored write landed in another cell.
TEST(TileGrid, CellsOutsideReadAsWallAndIgnoreWrites) {
  TileGrid grid(3, 2);
  grid.Set(2, 1, TileExit);
  const struct {
    int x, y;
  } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {256, 256}, {-1000, 7}};
  for (const auto& cell : outside) {
    SCOPED_TRACE(testing::Message() << "(" << cell.x << ", " << cell.y << ")");
    grid.Set(cell.x, cell.y, TileExit);
    EXPECT_EQ(grid.At(cell.x, cell.y), TileWall);
  }
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(grid.At(x, y), x == 2 && y == 1 ? TileExit : TileFloor);
  }
}

// At answers wall here, yet the counts stay 0: walls outside the grid are never counted.
TEST(TileGrid, AGridWithoutCellsReadsWallEverywhere) {
  TileGrid grid;
  EXPECT_TRUE(grid.Empty());
  grid.Set(0, 0, TileFloor);
  EXPECT_EQ(grid.At(0, 0), TileWall);
  EXPECT_EQ(grid.CountInColumns(0, 256, TileWall), 0);
  EXPECT_EQ(grid.CountInColumn(0, 0, 256, TileWall), 0);
}

TEST(TileGrid, CountsStayInsideTheGrid) {
  // Exits in column 0 rows 0 and 3, column 1 row 2, column 3 row 0.
  TileGrid grid(4, 4);
  grid.Set(0, 0, TileExit);
  grid.Set(0, 3, TileExit);
  grid.Set(1, 2, TileExit);
  grid.Set(3, 0, TileExit);
  const struct {
    // The end row is not counted: rows 1 to 3 of column 0 miss the exit in row 3. Ranges are
    // clipped to the grid, so -5 to 300 finds both exits, and a reversed range such as 3 to 2
    // counts nothing.
    int x, first, end, count;
  } columns[] = {{0, 0, 4, 2}, {0, 1, 4, 1}, {0, 1, 3, 0}, {0, -5, 300, 2},
                 {1, 2, 3, 1}, {1, 3, 2, 0}, {4, 0, 4, 0},  {-1, 0, 4, 0}};
  for (const auto& c : columns) {
    EXPECT_EQ(grid.CountInColumn(c.x, c.first, c.end, TileExit), c.count)
        << "column " << c.x << " rows " << c.first << " to " << c.end;
  }
  // Columns follow the same rule: 1 to 3 covers columns 1 and 2, and -3 to 1 only column 0 with
  // its two exits.
  EXPECT_EQ(grid.CountInColumns(0, 4, TileExit), 4);
  EXPECT_EQ(grid.CountInColumns(1, 3, TileExit), 1);
  EXPECT_EQ(grid.CountInColumns(2, 256, TileExit), 1);
  EXPECT_EQ(grid.CountInColumns(-3, 1, TileExit), 2);
  EXPECT_EQ(grid.CountInColumns(4, 256, TileExit), 0);
}

}  // namespace
