// Drawing a level with the game's own drawing functions on a fresh headless canvas.
#include "first_frame.h"

#include <algorithm>

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "board/game_map_load.h"
#include "board/game_map_render.h"
#include "board/tiles.h"
#include "platform/system/runtime.h"
#include "player/player_render.h"

namespace levels {
namespace {

// Black space kept around the drawing in the picture.
constexpr int kMargin = 4;

}  // namespace

int FittingTileSize(const TGameMap& map) {
  const int columns = map.Width + 1;
  const int rows = map.Height + 1;
  const int fitting = std::min(board::kBoardRoomX / columns, board::kBoardRoomY / rows);
  return std::clamp<int>(fitting, kSmallestTileSize, kStartingTileSize);
}

// Without the counters, their band is blacked out before the board is drawn over it (the
// counters' last line reaches into the board's top row, which in a closed level is border),
// and the white the player's drawing leaves in effect, which the board's drawing relies on,
// is set again.
const platform::Canvas& DrawFirstFrame(const LoadedBoard& board, int tile_size, Counters counters,
                                       board::ColourMarks marks) {
  platform::ResetRuntime(nullptr);
  platform::SetDrawOrigin(board::kBoardOriginX, board::kBoardOriginY);
  platform::Cls();
  player::DrawPlayer(board.player, tile_size);
  if (counters == Counters::kLeftOut) {
    platform::SetColor(0, 0, 0);
    platform::DrawRect(-board::kBoardOriginX, -board::kBoardOriginY, platform::kWindowWidth,
                       board::kBoardOriginY + tile_size);
    platform::SetColor(kWhite.r, kWhite.g, kWhite.b);
  }
  board::DrawBoard(board.map, tile_size, board::CheckPaint(board.map), marks);
  return platform::CurrentRuntime().canvas;
}

// The pixels are read through Data, which rasterises once, rather than At, which checks
// for every pixel whether the record needs rasterising.
PixelBox DrawnBox(const platform::Canvas& canvas) {
  PixelBox box{0, 0};
  const platform::Pixel* pixels = canvas.Data();
  for (int y = 0; y < platform::Canvas::kHeight; ++y) {
    const platform::Pixel* row = pixels + static_cast<std::size_t>(y) * platform::Canvas::kWidth;
    for (int x = 0; x < platform::Canvas::kWidth; ++x) {
      if (row[x] == 0) continue;
      box.width = std::max(box.width, x + 1);
      box.height = std::max(box.height, y + 1);
    }
  }
  box.width = std::min(platform::Canvas::kWidth, box.width + kMargin);
  box.height = std::min(platform::Canvas::kHeight, box.height + kMargin);
  return box;
}

}  // namespace levels
