// The characters of a level source, one per cell, and the level file values they stand for.
// The level tool reads and writes sources with them; the tests draw their boards with them.
#pragma once

#include <cstdint>
#include <optional>

namespace board {

inline constexpr char kWallChar = '#';
inline constexpr char kFloorChar = '.';
inline constexpr char kStartChar = '@';

// The file value that a source character stands for, or nothing when the character is no
// cell. Used by the source parser to reject strangers and by the level file writer.
std::optional<std::uint8_t> FileValueOf(char cell);

// The source character for a tile code on a loaded board, found through TileOfFileValue, so
// that a character always builds back into the same code; floor is '.'. Nothing when no
// character gives the code (never on a board loaded from a file). Used by the tool's show.
std::optional<char> CellCharOf(std::uint8_t tile_code);

}  // namespace board
