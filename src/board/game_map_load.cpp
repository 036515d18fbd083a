// PLACEHOLDER until level loading lands.
#include "shell/game_map.h"
std::uint8_t TGameMap::Init(std::uint8_t n) { NR = n; return 0; }
int TGameMap::Update() { return 0; }
std::uint8_t TGameMap::GetValue(std::uint8_t) const { return 0; }
std::uint8_t TGameMap::CheckPaint() const { return 1; }
