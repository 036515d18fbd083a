#include "board_picture.h"

#include <stdexcept>

#include "board/tiles.h"

namespace test_support {

std::uint8_t TileCodeOf(char cell) {
  switch (cell) {
    case '.': return TileFloor;
    case '#': return TileWall;
    case '@': return TileStart;
    case '/': return TileMirrorSlash;
    case '\\': return TileMirrorBackslash;
    case '>': return TileExit;
    case 'r': return TileTarget + ColorRed;
    case 'b': return TileTarget + ColorBlue;
    case 'g': return TileTarget + ColorGreen;
    case 'y': return TileTarget + ColorYellow;
    case '1': return TilePainted + ColorRed;
    case '2': return TilePainted + ColorBlue;
    case '3': return TilePainted + ColorGreen;
    case '4': return TilePainted + ColorYellow;
    case 'R': return TilePaintPot + ColorRed;
    case 'B': return TilePaintPot + ColorBlue;
    case 'G': return TilePaintPot + ColorGreen;
    case 'Y': return TilePaintPot + ColorYellow;
  }
  throw std::invalid_argument(std::string("no tile code for '") + cell + "'");
}

void PlaceBoard(TGameMap& map, const Picture& rows, const board::StartCallback& on_start) {
  const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  const int row_count = static_cast<int>(rows.size());
  map.Tiles = board::TileGrid(columns, row_count);
  map.Width = static_cast<std::uint8_t>(columns - 1);
  map.Height = static_cast<std::uint8_t>(row_count - 1);
  for (int y = 0; y < row_count; ++y) {
    for (int x = 0; x < columns; ++x) {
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
