// The level file on disk: where level n lives and how its integers become the board.
// The game's loader and the level tool both read levels through here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game_map.h"
#include "platform/platform.h"

namespace board {

// Told of each start cell a level file holds, as it is read.
using StartCallback = std::function<void(std::uint8_t x, std::uint8_t y)>;

// "maps\" + n in decimal + ".map"; the file opener treats the backslash as a separator.
std::string LevelPath(std::uint8_t n);

// The tile code of a value stored in a level file: 0 to 15 by the file's table, every
// higher value floor.
std::uint8_t TileOfFileValue(std::uint8_t value);

// Reads the four header integers and the cells into map: Width and Height from the
// counts, a fresh all-floor grid put in place before any cell is read, each cell's low
// byte through TileOfFileValue. A start cell is stored as floor and reported to on_start at once.
// Returns true when every cell was read, false when the data ended where a cell should
// begin; data ending inside an integer throws platform::StreamReadError.
bool ReadLevel(platform::Stream& stream, TGameMap& map, const StartCallback& on_start);

}  // namespace board
