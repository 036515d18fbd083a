/*
 * Defines the game's shared state; both records stay null until InitGame creates them.
 */
#include "globals.h"

#include "board/cell_sizes.h"

std::uint8_t TileSize = kStartingTileSize;
platform::FrameTimerHandle FrameTimer;
std::uint8_t QuitRequested = 0;
std::unique_ptr<TPlayer> Player;
std::unique_ptr<TGameMap> GameMap;
std::uint8_t AllPainted = 0;
