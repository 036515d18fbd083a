// The grid's construction and its counting of codes over runs of cells.
#include "tile_grid.h"

#include <algorithm>

namespace board {

TileGrid::TileGrid(int columns, int rows)
    : columns_(columns), rows_(rows),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), TileFloor) {}

int TileGrid::CountInColumn(int x, int first_row, int end_row, std::uint8_t code) const {
  if (x < 0 || x >= columns_) return 0;
  const int first = std::max(first_row, 0);
  const int end = std::min(end_row, rows_);
  // A range cut down to nothing must stop here: with end below first, the cast of end - first
  // would wrap to a huge length.
  if (first >= end) return 0;
  // The rows of one column are neighbours in storage: with 10 rows, rows 3 up to 7 of column 2 are
  // cells 23 up to 27.
  return CountStored(Index(x, first), Index(x, first) + static_cast<std::size_t>(end - first), code);
}

int TileGrid::CountInColumns(int first_column, int end_column, std::uint8_t code) const {
  const int first = std::max(first_column, 0);
  const int end = std::min(end_column, columns_);
  if (first >= end) return 0;
  // When end equals columns_, Index(end, 0) is the total cell count, which is still a valid end
  // for the run.
  return CountStored(Index(first, 0), Index(end, 0), code);
}

int TileGrid::CountStored(std::size_t begin, std::size_t end, std::uint8_t code) const {
  const auto start = cells_.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto stop = cells_.begin() + static_cast<std::ptrdiff_t>(end);
  return static_cast<int>(std::count(start, stop, code));
}

}  // namespace board
