// The cells a level file can hold, each with its file value, the tile code the game reads
// it as, and the character of the level sources and the tests' board pictures. The game's
// file-value table, the level tool and the tests all read this one table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tiles.h"

namespace board {

inline constexpr char kWallChar = '#';
inline constexpr char kFloorChar = '.';
inline constexpr char kStartChar = '@';

struct CellKind {
  std::uint8_t file_value;
  std::uint8_t tile_code;
  char source_char;
};

// Every file value with a meaning; every other value is floor. No value gives a painted
// target: every level starts with all of its targets unpainted.
inline constexpr std::array<CellKind, 14> kCellKinds = {{
    {0, TileFloor, kFloorChar},
    {1, TileMirrorSlash, '/'},
    {2, TileMirrorBackslash, '\\'},
    {3, TileWall, kWallChar},
    {4, TileTarget + ColorBlue, 'b'},
    {5, TileTarget + ColorGreen, 'g'},
    {7, TileTarget + ColorRed, 'r'},
    {8, TileStart, kStartChar},
    {9, TileTarget + ColorYellow, 'y'},
    {10, TilePaintPot + ColorBlue, 'B'},
    {11, TilePaintPot + ColorGreen, 'G'},
    {13, TilePaintPot + ColorRed, 'R'},
    {14, TileExit, '>'},
    {15, TilePaintPot + ColorYellow, 'Y'},
}};

// The file value that a source character stands for, or nothing when the character is no
// cell. Used by the source parser to reject strangers and by the level file writer.
std::optional<std::uint8_t> FileValueOf(char cell);

// The source character for a tile code on a loaded board, so that a character always
// builds back into the same code; floor is '.'. Nothing when no character gives the code
// (never on a board loaded from a file). Used by the tool's show.
std::optional<char> CellCharOf(std::uint8_t tile_code);

}  // namespace board
