// The player's square in the colour it carries, and the three counter lines above the board.
#include <string>

#include "board/tiles.h"
#include "shell/globals.h"

namespace {

// The counters' top edges in the band above the board, relative to the drawing origin.
constexpr int kMovesTryY = -50;
constexpr int kMovesY = -30;
constexpr int kResetsY = -10;

void UseColor(const Rgb& rgb) { platform::SetColor(rgb.r, rgb.g, rgb.b); }

}  // namespace

int TPlayer::Render() {
  const int a = TileSize;
  // An index without a colour keeps the white in effect.
  if (Color <= kColorCount) UseColor(kColorRgb[Color]);
  // One pixel wider than the cell, so it covers the neighbours' first column and row.
  platform::DrawRect(X * a, Y * a, a + 1, a + 1);
  UseColor(kWhite);
  // The texts sit at x = a, so they move with the zoom.
  platform::DrawString("Zuege ( Versuch ): " + std::to_string(MovesTry), a, kMovesTryY);
  platform::DrawString("Zuege gesamt: " + std::to_string(Moves), a, kMovesY);
  platform::DrawString("Resets: " + std::to_string(Resets), a, kResetsY);
  return 0;
}
