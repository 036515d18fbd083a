// One frame of the player: the arrow keys at rest, the restart key, one step of the slide,
// and the next level at a live exit.
#pragma once

#include <cstdint>
#include <functional>

#include "board/game_map.h"
#include "player.h"

namespace player {

// Loads level n into the board and places the player on its start; 1 when the level was
// read whole, else 0. The game passes its TGameMap::Init.
using LevelLoader = std::function<std::uint8_t(std::uint8_t n)>;

enum class FrameEnd {
  kPlaying,      // the game goes on
  kNoNextLevel, // the player took a live exit and load_level found no next level
};

// One frame of control and movement on map: at rest an accepted arrow key starts a slide
// and counts a move, R reloads the level through load_level and counts a restart, the
// keyboard is flushed, and the slide advances one step (all_painted follows the paint). At
// a live exit the next level is loaded through load_level. Called by TPlayer::Update.
FrameEnd UpdatePlayer(TPlayer& player, TGameMap& map, std::uint8_t& all_painted, const LevelLoader& load_level);

}  // namespace player
