#include "globals.h"

std::uint8_t TileSize = 24;
platform::FrameTimerHandle FrameTimer;
std::uint8_t QuitRequested = 0;
std::unique_ptr<TPlayer> Player;
std::unique_ptr<TGameMap> GameMap;
std::uint8_t AllPainted = 0;
