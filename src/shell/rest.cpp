// Whether the game is at rest, from the state each frame is drawn from.
#include "rest.h"

#include "globals.h"
#include "platform/platform.h"

namespace {

ShownState CurrentShownState() {
  const TPlayer& p = *Player;
  const TGameMap& map = *GameMap;
  return {p.X,       p.Y,          p.VX,         p.VY,       p.Color,
          p.Moves,   p.MovesTry,   p.Resets,     map.NR,     map.Width,
          map.Height, map.Tiles.At(p.X, p.Y), AllPainted, TileSize, map.LastLoad,
          platform::ColourMarksWanted() != 0};
}

}  // namespace

void RestWatch::FrameDrawn() {
  const ShownState now = CurrentShownState();
  const bool at_rest = now.vx == 0 && now.vy == 0 && now.all_painted != 1 && drawn_before_ == now;
  drawn_before_ = now;
  if (at_rest) platform::RestUntilInput();
}
