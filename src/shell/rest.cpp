#include "rest.h"

#include "globals.h"

namespace {

ShownState CurrentShownState() {
  const TPlayer& p = *Player;
  const TGameMap& map = *GameMap;
  return {p.X,       p.Y,          p.VX,         p.VY,       p.Color,
          p.Moves,   p.MovesTry,   p.Resets,     map.NR,     map.Width,
          map.Height, map.Tiles.At(p.X, p.Y), AllPainted, TileSize, map.LastLoad};
}

}  // namespace

void RestWatch::FrameDrawn() {
  const ShownState now = CurrentShownState();
  const bool at_rest = now.vx == 0 && now.vy == 0 && now.all_painted != 1 && drawn_before_ == now;
  drawn_before_ = now;
  if (at_rest) platform::RestUntilInput();
}
