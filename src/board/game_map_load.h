// Loading a level into the board, and the completion check that follows every load and
// every painting.
#pragma once

#include <cstdint>

#include "game_map.h"
#include "level_file.h"

namespace board {

// Loads level n from its file (LevelPath) into map: NR becomes n and all_painted 0 at once;
// a file that cannot be opened leaves the rest as it was. Each start cell read goes to
// on_start. Returns 1 when every cell was read, and all_painted then takes CheckPaint;
// else 0 with the partial board kept. Data ending inside an integer throws
// platform::StreamReadError. The game's TGameMap::Init passes its globals here.
std::uint8_t LoadLevel(TGameMap& map, std::uint8_t n, std::uint8_t& all_painted, const StartCallback& on_start);

// 1 when no unpainted target is left on the cells Width and Height name, else 0. Asked
// after each load and each change of paint.
std::uint8_t CheckPaint(const TGameMap& map);

}  // namespace board
