// PLACEHOLDER until board drawing lands.
#include "shell/game_map.h"
int TGameMap::Render() { return 0; }
int TGameMap::DrawTileZero(std::uint8_t, std::uint8_t) { return 0; }
