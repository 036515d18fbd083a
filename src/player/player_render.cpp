// The player's square in the colour it carries, and the three counter lines above the board.
#include "player_render.h"

#include <string>

#include "board/tiles.h"
#include "platform/platform.h"

namespace player {
namespace {

// The counters' top edges in the band above the board, relative to the drawing origin.
constexpr int kMovesTryY = -50;
constexpr int kMovesY = -30;
constexpr int kResetsY = -10;

void UseColor(const Rgb& rgb) { platform::SetColor(rgb.r, rgb.g, rgb.b); }

}  // namespace

int DrawPlayer(const TPlayer& player, int tile_size) {
  const int a = tile_size;
  // An index without a colour keeps the white in effect.
  if (player.Color <= kColorCount) UseColor(kColorRgb[player.Color]);
  // One pixel wider than the cell, so it covers the neighbours' first column and row.
  platform::DrawRect(player.X * a, player.Y * a, a + 1, a + 1);
  UseColor(kWhite);
  // The texts sit at x = a, so they move with the zoom.
  platform::DrawString("Zuege ( Versuch ): " + std::to_string(player.MovesTry), a, kMovesTryY);
  platform::DrawString("Zuege gesamt: " + std::to_string(player.Moves), a, kMovesY);
  platform::DrawString("Resets: " + std::to_string(player.Resets), a, kResetsY);
  return 0;
}

}  // namespace player
