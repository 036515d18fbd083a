// The level file on disk: its path, the translation of its values into tile codes, and the
// reading of its header and cells into a board.
#include "level_file.h"

#include <array>

#include "cell_alphabet.h"
#include "tiles.h"

namespace board {
namespace {

// Tile codes of the file values 0 to 15, from the cell table; every higher value is floor.
constexpr std::array<std::uint8_t, 16> kTileOfFileValue = [] {
  std::array<std::uint8_t, 16> codes{};
  codes.fill(TileFloor);
  for (const CellKind& kind : kCellKinds) codes[kind.file_value] = kind.tile_code;
  return codes;
}();

// Only the first byte of each integer in a level file counts; the other three may hold
// anything.
std::uint8_t LowByte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// A count c from the header gives c columns or rows, and 0 gives 256.
int CountFromHeader(std::int32_t value) { return static_cast<std::uint8_t>(LowByte(value) - 1) + 1; }

}  // namespace

std::string LevelPath(std::uint8_t n) { return "maps\\" + std::to_string(n) + ".map"; }

std::uint8_t TileOfFileValue(std::uint8_t value) {
  return value < kTileOfFileValue.size() ? kTileOfFileValue[value] : TileFloor;
}

bool ReadLevel(platform::Stream& stream, TGameMap& map, const StartCallback& on_start) {
  // The first two integers carry nothing the game uses, but they are read like the rest,
  // so a file shorter than its header ends the program.
  stream.ReadInt();
  stream.ReadInt();
  const int columns = CountFromHeader(stream.ReadInt());
  const int rows = CountFromHeader(stream.ReadInt());
  map.Width = static_cast<std::uint8_t>(columns - 1);
  map.Height = static_cast<std::uint8_t>(rows - 1);
  map.Tiles = TileGrid(columns, rows);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (stream.Eof() != 0) return false;
      const std::uint8_t code = TileOfFileValue(LowByte(stream.ReadInt()));
      if (code == TileStart) {
        map.Tiles.Set(x, y, TileFloor);
        on_start(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
      } else {
        map.Tiles.Set(x, y, code);
      }
    }
  }
  return true;
}

}  // namespace board
