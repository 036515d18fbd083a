// The game's six globals. Each is written where its comment says; the rest only read it.
#pragma once

#include <cstdint>
#include <memory>

#include "board/game_map.h"
#include "platform/platform.h"
#include "player/player.h"

// Edge of a board cell in pixels: 24 at start, 2 to 64 once the loop runs (UpdateGame).
extern std::uint8_t TileSize;
// Paces every frame (InitGame).
extern platform::FrameTimerHandle FrameTimer;
// 1 once the user asked to quit (the main loop's quit test).
extern std::uint8_t QuitRequested;
// The one player and the one board (InitGame).
extern std::unique_ptr<TPlayer> Player;
extern std::unique_ptr<TGameMap> GameMap;
// 1 when no unpainted target is left (level loading and painting).
extern std::uint8_t AllPainted;
