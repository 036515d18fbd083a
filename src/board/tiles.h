// The game's vocabulary of numbers: tile codes, colour indices and their RGB values.
#pragma once

#include <cstdint>

// Tile codes, one byte per cell.
inline constexpr std::uint8_t TileFloor = 0;
inline constexpr std::uint8_t TileWall = 1;
inline constexpr std::uint8_t TileStart = 2;  // only while a level is being read
inline constexpr std::uint8_t TileMirrorSlash = 3;
inline constexpr std::uint8_t TileMirrorBackslash = 4;
inline constexpr std::uint8_t TileExit = 5;
inline constexpr std::uint8_t TileTarget = 9;      // + colour index: 10 to 13
inline constexpr std::uint8_t TilePainted = 19;    // + colour index: 20 to 23
inline constexpr std::uint8_t TilePaintPot = 29;   // + colour index: 30 to 33

// Colour indices carried by the player and by every coloured tile.
inline constexpr std::uint8_t ColorNone = 0;
inline constexpr std::uint8_t ColorRed = 1;
inline constexpr std::uint8_t ColorBlue = 2;
inline constexpr std::uint8_t ColorGreen = 3;
inline constexpr std::uint8_t ColorYellow = 4;
inline constexpr std::uint8_t kColorCount = 4;  // coloured indices run 1 to 4

struct Rgb {
  int r, g, b;
};

// The one RGB value of each colour index, 0 to 4; ColorNone is white.
inline constexpr Rgb kColorRgb[] = {
    {255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0},
};
inline constexpr Rgb kWhite = kColorRgb[ColorNone];

// Whether a code is a target, a painted target or a pot, and of which colour.
constexpr bool IsTarget(std::uint8_t code) { return code > TileTarget && code <= TileTarget + kColorCount; }
constexpr bool IsPainted(std::uint8_t code) { return code > TilePainted && code <= TilePainted + kColorCount; }
constexpr bool IsPaintPot(std::uint8_t code) { return code > TilePaintPot && code <= TilePaintPot + kColorCount; }
