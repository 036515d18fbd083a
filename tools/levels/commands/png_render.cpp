// Drawing with the game's own drawing functions on a fresh headless canvas, written out by
// libpng.
#include "png_render.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "board/board_view.h"
#include "format/first_frame.h"

namespace levels {
namespace {

// Bytes for each pixel in a row; it must match the 8-bit RGB format given to png_set_IHDR.
constexpr int kChannels = 3;

// Writes the box of the canvas row by row. Once the file is open, each outcome runs through the
// same clean-up at the end.
Problem WritePng(const platform::Canvas& canvas, PixelBox box, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return path + ": cannot write the file";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Made before setjmp, so that a jump back from libpng does not skip its destructor.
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
        // Red lies in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop the rest.
        // 0x123456 gives 0x12, 0x34, 0x56.
        out[0] = static_cast<png_byte>(pixel >> 16);
        out[1] = static_cast<png_byte>(pixel >> 8);
        out[2] = static_cast<png_byte>(pixel);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes the last bytes, so a full disk may show only here. An earlier problem is kept,
  // as it came first.
  if (std::fclose(file) != 0 && !problem) problem = path + ": cannot finish the file";
  return problem;
}

}  // namespace

Problem RenderLevelPng(const LoadedBoard& board, int tile_size, const std::string& path, board::ColourMarks marks) {
  const platform::Canvas& canvas = DrawFirstFrame(board, tile_size, Counters::kShown, marks);
  return WritePng(canvas, DrawnBox(canvas), path);
}

Problem RenderLevelPng(const LoadedBoard& board, int tile_size, const std::string& path) {
  return RenderLevelPng(board, tile_size, path, board::ColourMarks::kOff);
}

Problem RenderBoardPng(const LoadedBoard& board, int tile_size, const std::string& path) {
  const platform::Canvas& canvas = DrawFirstFrame(board, tile_size, Counters::kLeftOut);
  // Width and Height are one less than the cells drawn: a Width of 9 at 24 pixels gives 240. The
  // limits keep the box inside the window when the board is larger.
  const PixelBox cells{std::min((board.map.Width + 1) * tile_size, platform::kWindowWidth - board::kBoardOriginX),
                  std::min((board.map.Height + 1) * tile_size, platform::kWindowHeight - board::kBoardOriginY),
                  board::kBoardOriginX, board::kBoardOriginY};
  return WritePng(canvas, cells, path);
}

}  // namespace levels
