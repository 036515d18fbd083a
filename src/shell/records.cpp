// Construction of the two records and placing the player on a start cell.
#include "player.h"

int TPlayer::Init(std::uint8_t x, std::uint8_t y) {
  X = x;
  Y = y;
  VX = 0;
  VY = 0;
  Color = 0;
  MovesTry = 0;
  return 0;
}
