// Placing the player on a level's start cell.
#include "player.h"

namespace player {

void PlaceOnStart(TPlayer& player, std::uint8_t x, std::uint8_t y) {
  player.X = x;
  player.Y = y;
  player.VX = 0;
  player.VY = 0;
  player.Color = 0;
  player.MovesTry = 0;
}

}  // namespace player
