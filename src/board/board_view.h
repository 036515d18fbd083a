// Where the board lies in the window and which of its cells can show there. A board can be
// far larger than the window (256 x 256 cells of 64 pixels), so drawing asks this first.
#pragma once

#include <algorithm>

#include "platform/platform.h"

namespace board {

// The drawing origin: the board's cell (0, 0) starts here, the counters use the band above.
inline constexpr int kBoardOriginX = 0;
inline constexpr int kBoardOriginY = 60;

// Room from the origin to the window's right and bottom edges.
inline constexpr int kBoardRoomX = platform::kWindowWidth - kBoardOriginX;
inline constexpr int kBoardRoomY = platform::kWindowHeight - kBoardOriginY;
static_assert(kBoardOriginX >= 0 && kBoardOriginY >= 0 && kBoardRoomX > 0 && kBoardRoomY > 0,
              "cell 0 starts inside the window, so every visible column and row is a prefix");

// The highest column (or row) index, at most highest, whose cell box from i * tile_size
// to i * tile_size + tile_size has a pixel inside room; every lower index shows too.
constexpr int LastVisibleIndex(int tile_size, int highest, int room) {
  if (tile_size <= 0) return highest;
  return std::min(highest, (room - 1) / tile_size);
}

}  // namespace board
