// The board's cell sizes: the size the game starts with and the limits of the mouse-wheel
// zoom. The level tool checks that levels show whole at the first and draws within the
// others.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kStartingTileSize = 24;
inline constexpr std::uint8_t kSmallestTileSize = 2;
inline constexpr std::uint8_t kLargestTileSize = 64;
