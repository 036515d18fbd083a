// Drawing the player's square and its counters on the canvas at a given cell size.
#pragma once

#include "player.h"

namespace player {

// The square, one pixel wider than a cell of tile_size, in the colour the player carries,
// then the three counter lines in white at x = tile_size in the band above the board.
// Leaves white in effect; returns 0. The game's TPlayer::Render passes its globals here;
// the level tool draws its pictures with it.
int DrawPlayer(const TPlayer& player, int tile_size);

}  // namespace player
