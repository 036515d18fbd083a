// Drawing with the game's own drawing functions on a fresh headless canvas, written out by
// libpng.
#include "png_render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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
constexpr int kChannels = 3;

struct Box {
  int width;
  int height;
  int left = 0;
  int top = 0;
};

// From the window's top-left corner to just past the last pixel that is not black.
Box DrawnBox(const platform::Canvas& canvas) {
  Box box{0, 0};
  for (int y = 0; y < platform::Canvas::kHeight; ++y) {
    for (int x = 0; x < platform::Canvas::kWidth; ++x) {
      if (canvas.At(x, y) == 0) continue;
      box.width = std::max(box.width, x + 1);
      box.height = std::max(box.height, y + 1);
    }
  }
  box.width = std::min(platform::Canvas::kWidth, box.width + kMargin);
  box.height = std::min(platform::Canvas::kHeight, box.height + kMargin);
  return box;
}

Problem WritePng(const platform::Canvas& canvas, Box box, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return path + ": cannot write the file";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(box.width) * kChannels);
  Problem problem;
  if (!png || !info) {
    problem = path + ": libpng could not start";
  } else if (setjmp(png_jmpbuf(png))) {
    problem = path + ": libpng failed while writing";
  } else {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(box.width), static_cast<png_uint_32>(box.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        const platform::Pixel pixel = canvas.At(box.left + x, box.top + y);
        png_byte* out = &row[static_cast<std::size_t>(x) * kChannels];
        out[0] = static_cast<png_byte>(pixel >> 16);
        out[1] = static_cast<png_byte>(pixel >> 8);
        out[2] = static_cast<png_byte>(pixel);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(file) != 0 && !problem) problem = path + ": cannot finish the file";
  return problem;
}

// What a picture of a level shows besides the board.
enum class Counters { kShown, kLeftOut };

// Draws the level's first frame onto the runtime's fresh canvas and returns it. Without the
// counters, their band is blacked out before the board is drawn over it (the counters'
// last line reaches into the board's top row, which in a closed level is border), and the
// white the player's drawing leaves in effect, which the board's drawing relies on, is
// set again.
const platform::Canvas& DrawFirstFrame(const LoadedBoard& board, int tile_size, Counters counters) {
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
  board::DrawBoard(board.map, tile_size, board::CheckPaint(board.map));
  return platform::CurrentRuntime().canvas;
}

}  // namespace

int FittingTileSize(const TGameMap& map) {
  const int columns = map.Width + 1;
  const int rows = map.Height + 1;
  const int fitting = std::min(board::kBoardRoomX / columns, board::kBoardRoomY / rows);
  return std::clamp<int>(fitting, kSmallestTileSize, kStartingTileSize);
}

Problem RenderLevelPng(const LoadedBoard& board, int tile_size, const std::string& path) {
  const platform::Canvas& canvas = DrawFirstFrame(board, tile_size, Counters::kShown);
  return WritePng(canvas, DrawnBox(canvas), path);
}

Problem RenderBoardPng(const LoadedBoard& board, int tile_size, const std::string& path) {
  const platform::Canvas& canvas = DrawFirstFrame(board, tile_size, Counters::kLeftOut);
  const Box cells{std::min((board.map.Width + 1) * tile_size, platform::kWindowWidth - board::kBoardOriginX),
                  std::min((board.map.Height + 1) * tile_size, platform::kWindowHeight - board::kBoardOriginY),
                  board::kBoardOriginX, board::kBoardOriginY};
  return WritePng(canvas, cells, path);
}

}  // namespace levels
