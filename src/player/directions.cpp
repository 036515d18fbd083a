// Starting a slide toward an open neighbour.
#include "directions.h"

#include "slide_step.h"

namespace player {

bool StartSlide(TPlayer& player, const TGameMap& map, Direction direction) {
  const Arrow& arrow = ArrowOf(direction);
  if (!IsOpenCell(map, player.X + arrow.dx, player.Y + arrow.dy)) return false;
  player.VX = static_cast<std::uint8_t>(arrow.dx);
  player.VY = static_cast<std::uint8_t>(arrow.dy);
  return true;
}

}  // namespace player
