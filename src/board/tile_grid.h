// The board's cells, stored column by column. Every read and write of a cell goes through
// here and can never leave the grid, whatever a level file holds or a player does.
#pragma once

#include <cstdint>
#include <vector>

#include "tiles.h"

namespace board {

class TileGrid {
 public:
  TileGrid() = default;  // no cells
  // A grid of columns x rows cells, every one TileFloor.
  TileGrid(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // True before any level file was opened: a grid without cells.
  bool Empty() const { return cells_.empty(); }
  // The memory the cells take; the level tool reports what its searches hold.
  std::size_t BytesHeld() const { return cells_.capacity(); }
  // One unsigned comparison per coordinate: a negative one wraps far past the grid.
  bool Contains(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(columns_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(rows_);
  }

  // The code of cell (x, y); a cell that does not exist reads as TileWall, so nothing can
  // enter, paint or draw it.
  std::uint8_t At(int x, int y) const {
    return Contains(x, y) ? cells_[Index(x, y)] : TileWall;
  }
  // Writes a cell; a cell that does not exist is left alone.
  void Set(int x, int y, std::uint8_t code) {
    if (Contains(x, y)) cells_[Index(x, y)] = code;
  }

  // How many cells hold code in column x, rows first_row up to but not including end_row.
  // The board drawing uses it for the exits it does not draw; rows or columns outside the
  // grid count nothing.
  int CountInColumn(int x, int first_row, int end_row, std::uint8_t code) const;
  // How many cells hold code in the whole columns first_column up to but not including
  // end_column.
  int CountInColumns(int first_column, int end_column, std::uint8_t code) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(y);
  }
  // Counts code in the cells from begin up to end, both in storage order.
  int CountStored(std::size_t begin, std::size_t end, std::uint8_t code) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> cells_;
};

}  // namespace board
