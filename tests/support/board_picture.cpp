/*
 * Builds a board in memory by looking up each picture character, first in the shared cell alphabet
 * and then among the painted digits.
 */
#include "board_picture.h"

#include <stdexcept>

#include "board/cell_alphabet.h"
#include "board/tiles.h"

namespace test_support {

std::uint8_t TileCodeOf(char cell) {
  for (const board::CellKind& kind : board::kCellKinds) {
    if (kind.source_char == cell) return kind.tile_code;
  }
  // Painted targets only exist in play, so only board pictures draw them.
  if (cell >= '1' && cell < '1' + kColorCount) return static_cast<std::uint8_t>(TilePainted + ColorRed + (cell - '1'));
  throw std::invalid_argument(std::string("no tile code for '") + cell + "'");
}

void PlaceBoard(TGameMap& map, const Picture& rows, const board::StartCallback& on_start) {
  const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  const int row_count = static_cast<int>(rows.size());
  map.Tiles = board::TileGrid(columns, row_count);
  // Width and Height hold the last index, not the count: five columns give 4, and an empty
  // picture's -1 is cast to 255.
  map.Width = static_cast<std::uint8_t>(columns - 1);
  map.Height = static_cast<std::uint8_t>(row_count - 1);
  for (int y = 0; y < row_count; ++y) {
    for (int x = 0; x < columns; ++x) {
      // The first row sets the width: a shorter row throws std::out_of_range here, and cells past
      // that width are not read.
      const std::uint8_t code = TileCodeOf(rows[y].at(x));
      if (code == TileStart) {
        if (on_start) on_start(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        continue;
      }
      map.Tiles.Set(x, y, code);
    }
  }
}

}  // namespace test_support
