// One frame's move of the player and the effect of the tile it lands on.
#include "slide_step.h"

#include "board/game_map_load.h"
#include "board/tiles.h"
#include "player.h"

namespace player {
namespace {

// A step byte as the offset it stands for: 1 is +1 and 255 is -1, as byte arithmetic adds.
int Offset(std::uint8_t step) { return static_cast<std::int8_t>(step); }

// The step that points the other way along the same axis.
std::uint8_t Reversed(std::uint8_t step) { return static_cast<std::uint8_t>(0 - step); }

// Deflectors turn the player on their own cell; it leaves them next frame.
void Deflect(TPlayer& player, std::uint8_t code) {
  const std::uint8_t vx = player.VX;
  const std::uint8_t vy = player.VY;
  if (code == TileMirrorSlash) {
    player.VX = Reversed(vy);
    player.VY = Reversed(vx);
  } else {
    player.VX = vy;
    player.VY = vx;
  }
}

// Targets take the player's colour when it matches, and lose their paint to any other
// colour; either change may open or close the exit.
PaintChange PaintOrUnpaint(TPlayer& player, TGameMap& map, std::uint8_t code, std::uint8_t& all_painted) {
  std::uint8_t repainted = code;
  PaintChange change = PaintChange::kNone;
  if (IsTarget(code) && player.Color == code - TileTarget) {
    repainted = static_cast<std::uint8_t>(TilePainted + player.Color);
    change = PaintChange::kPainted;
  } else if (IsPainted(code) && player.Color != ColorNone && player.Color != code - TilePainted) {
    repainted = static_cast<std::uint8_t>(TileTarget + (code - TilePainted));
    change = PaintChange::kUnpainted;
  }
  if (change == PaintChange::kNone) return change;
  map.Tiles.Set(player.X, player.Y, repainted);
  all_painted = board::CheckPaint(map);
  return change;
}

}  // namespace

bool OnBoard(const TGameMap& map, int x, int y) {
  return x >= 0 && y >= 0 && x <= map.Width && y <= map.Height;
}

bool IsOpenCell(const TGameMap& map, int x, int y) {
  return OnBoard(map, x, y) && map.Tiles.At(x, y) != TileWall;
}

StepResult SlideStep(TPlayer& player, TGameMap& map, std::uint8_t& all_painted) {
  const bool resting = player.VX == 0 && player.VY == 0;
  const int x = player.X + Offset(player.VX);
  const int y = player.Y + Offset(player.VY);
  // A step across the edge would wrap onto a real cell of a 256-wide board, so the edge is
  // tested on the unwrapped position and acts like a wall beyond it.
  const bool on_board = OnBoard(map, x, y);
  const std::uint8_t code = on_board ? map.Tiles.At(x, y) : TileWall;
  if (code == TileWall) {
    player.VX = 0;
    player.VY = 0;
    if (resting) return {SlideOutcome::kResting};
    return {SlideOutcome::kStopped, !on_board};
  }
  player.X = static_cast<std::uint8_t>(x);
  player.Y = static_cast<std::uint8_t>(y);
  if (code == TileMirrorSlash || code == TileMirrorBackslash) Deflect(player, code);
  if (code == TileExit && all_painted == 1) return {SlideOutcome::kLiveExit};
  const PaintChange paint = PaintOrUnpaint(player, map, code, all_painted);
  if (IsPaintPot(code)) player.Color = static_cast<std::uint8_t>(code - TilePaintPot);
  return {resting ? SlideOutcome::kResting : SlideOutcome::kMoved, false, paint};
}

}  // namespace player
