// The source alphabet: the same characters the tests' board pictures use.
#include "cell_alphabet.h"

#include <array>

#include "level_file.h"
#include "tiles.h"

namespace board {
namespace {

struct CellChar {
  char cell;
  std::uint8_t file_value;
};

constexpr std::array<CellChar, 14> kAlphabet = {{
    {kFloorChar, 0}, {'/', 1}, {'\\', 2}, {kWallChar, 3}, {'b', 4}, {'g', 5}, {'r', 7},
    {kStartChar, 8}, {'y', 9}, {'B', 10}, {'G', 11}, {'R', 13}, {'>', 14}, {'Y', 15},
}};

}  // namespace

std::optional<std::uint8_t> FileValueOf(char cell) {
  for (const CellChar& entry : kAlphabet) {
    if (entry.cell == cell) return entry.file_value;
  }
  return std::nullopt;
}

std::optional<char> CellCharOf(std::uint8_t tile_code) {
  if (tile_code == TileFloor) return kFloorChar;
  for (const CellChar& entry : kAlphabet) {
    if (entry.cell != kStartChar && TileOfFileValue(entry.file_value) == tile_code) return entry.cell;
  }
  return std::nullopt;
}

}  // namespace board
