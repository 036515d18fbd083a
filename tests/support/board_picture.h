// Boards for tests that need no level file: a picture (see level_picture.h) turned straight
// into tile codes on a TGameMap, with the '@' cell reported as a level load reports it.
#pragma once

#include <cstdint>

#include "board/game_map.h"
#include "board/level_file.h"
#include "level_picture.h"

namespace test_support {

// The tile code a picture character stands for ('@' gives TileStart).
std::uint8_t TileCodeOf(char cell);

// Replaces the map's grid with the picture; Width and Height follow it. A start cell
// becomes floor and, when on_start is given, is reported to it.
void PlaceBoard(TGameMap& map, const Picture& rows, const board::StartCallback& on_start = {});

}  // namespace test_support
