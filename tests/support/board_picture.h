// Boards for tests that need no level file: a picture (see level_picture.h) turned straight
// into tile codes on a TGameMap, with the player put on the '@' cell.
#pragma once

#include <cstdint>

#include "level_picture.h"
#include "shell/game_map.h"
#include "shell/player.h"

namespace test_support {

// The tile code a picture character stands for ('@' gives TileStart).
std::uint8_t TileCodeOf(char cell);

// Replaces the map's grid with the picture; Width and Height follow it. A start cell
// becomes floor and, when a player is given, the player is placed there with Init.
void PlaceBoard(TGameMap& map, const Picture& rows, TPlayer* player = nullptr);

}  // namespace test_support
