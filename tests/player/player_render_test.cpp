// The player's square and the counter lines, drawn alone on the canvas.
#include <gtest/gtest.h>

#include <string>

#include "board/tiles.h"
#include "platform/draw/canvas.h"
#include "platform/platform.h"
#include "platform/system/runtime.h"
#include "player/player_render.h"

namespace {

using platform::Canvas;
using platform::MakePixel;
using platform::Pixel;

constexpr int kOriginY = 60;
const Pixel kBlack = MakePixel(0, 0, 0);

Pixel PixelOf(const Rgb& rgb) { return MakePixel(rgb.r, rgb.g, rgb.b); }

// The three counter lines alone, as they should stand above the board.
Canvas CounterLines(int tile_size, int moves_try, int moves, int resets) {
  Canvas canvas;
  canvas.SetOrigin(0, kOriginY);
  canvas.Text("Zuege ( Versuch ): " + std::to_string(moves_try), tile_size, -50);
  canvas.Text("Zuege gesamt: " + std::to_string(moves), tile_size, -30);
  canvas.Text("Resets: " + std::to_string(resets), tile_size, -10);
  return canvas;
}

class PlayerRender : public testing::Test {
 protected:
  PlayerRender() {
    platform::ResetRuntime(nullptr);
    platform::SetDrawOrigin(0, kOriginY);
  }
  const Canvas& Screen() const { return platform::CurrentRuntime().canvas; }
};

// The square is a + 1 pixels on each side in the carried colour, and everything else on
// the canvas is the three counter lines at x = a.
TEST_F(PlayerRender, SquareOfTileSizePlusOneAndTheCounterLines) {
  struct Case {
    int tile_size, x, y;
    std::uint8_t color;
    Pixel expected;
  };
  const Case cases[] = {
      {24, 3, 2, ColorNone, PixelOf(kWhite)},
      {24, 5, 4, ColorRed, MakePixel(255, 0, 0)},
      {2, 10, 10, ColorBlue, MakePixel(0, 0, 255)},
      {64, 1, 1, ColorGreen, MakePixel(0, 255, 0)},
      {33, 0, 5, ColorYellow, MakePixel(255, 255, 0)},
      {24, 2, 2, 7, MakePixel(0, 0, 0x80)},  // no colour of its own: the one in effect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tile size " + std::to_string(c.tile_size) + " colour " + std::to_string(c.color));
    platform::Cls();
    platform::SetColor(0, 0, 0x80);
    TPlayer player;
    player.X = static_cast<std::uint8_t>(c.x);
    player.Y = static_cast<std::uint8_t>(c.y);
    player.Color = c.color;
    player.MovesTry = 12;
    player.Moves = 345;
    player.Resets = 65535;
    EXPECT_EQ(player::DrawPlayer(player, c.tile_size), 0);

    const Canvas lines = CounterLines(c.tile_size, 12, 345, 65535);
    const int left = c.x * c.tile_size;
    const int top = kOriginY + c.y * c.tile_size;
    const int side = c.tile_size + 1;
    int wrong = 0;
    for (int py = 0; py < Canvas::kHeight; ++py) {
      for (int px = 0; px < Canvas::kWidth; ++px) {
        const bool in_square = px >= left && px < left + side && py >= top && py < top + side;
        if (Screen().At(px, py) != (in_square ? c.expected : lines.At(px, py))) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels that differ";
    EXPECT_EQ(Screen().At(left + side, top + side), kBlack);
    EXPECT_EQ(Screen().Color(), PixelOf(kWhite)) << "white is left in effect";
  }
}

}  // namespace
