// Looking up the cell table by source character and by tile code.
#include "cell_alphabet.h"

namespace board {

std::optional<std::uint8_t> FileValueOf(char cell) {
  for (const CellKind& kind : kCellKinds) {
    if (kind.source_char == cell) return kind.file_value;
  }
  return std::nullopt;
}

std::optional<char> CellCharOf(std::uint8_t tile_code) {
  for (const CellKind& kind : kCellKinds) {
    if (kind.source_char != kStartChar && kind.tile_code == tile_code) return kind.source_char;
  }
  return std::nullopt;
}

}  // namespace board
