#include "tile_grid.h"

namespace board {

TileGrid::TileGrid(int columns, int rows)
    : columns_(columns), rows_(rows),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), TileFloor) {}

}  // namespace board
