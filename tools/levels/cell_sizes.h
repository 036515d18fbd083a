// The cell sizes the game uses: the size it starts with and the limits of its mouse-wheel
// zoom. The tool checks that levels show whole at the first and draws pictures within the
// others.
#pragma once

namespace levels {

inline constexpr int kStartingTileSize = 24;
inline constexpr int kSmallestTileSize = 2;
inline constexpr int kLargestTileSize = 64;

}  // namespace levels
