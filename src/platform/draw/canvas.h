// The software framebuffer every backend presents: 800 x 600 pixels, drawing colour,
// clear colour and origin, and the rasteriser for the game's primitives. All pixel rules
// live here, so every backend shows the same picture and tests can check it headlessly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A pixel as 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel MakePixel(int r, int g, int b) {
  return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}

class Canvas {
 public:
  static constexpr int kWidth = kWindowWidth;
  static constexpr int kHeight = kWindowHeight;

  // Made with the runtime: all black, drawing in white, origin (0, 0).
  Canvas();

  // SetColor, SetDrawOrigin and Cls of the contract, called by the game's drawing code;
  // the origin is added to every primitive below but not to Clear, which fills the whole
  // buffer with black.
  void SetColor(int r, int g, int b) { color_ = MakePixel(r, g, b); }
  Pixel Color() const { return color_; }
  void SetOrigin(int x, int y) {
    origin_x_ = x;
    origin_y_ = y;
  }
  void Clear();

  // DrawRect, DrawLine, DrawOval and DrawString of the contract, called every frame by the
  // board, the player and the end screen. A rectangle covers exactly w x h pixels; a line is
  // one pixel wide and has its end pixel only when last_pixel is set; an oval fills the
  // ellipse inscribed in its box; text sets the glyph pixels of the built-in font in 8 x 16
  // cells, skipping codes outside 32 to 127. Every primitive clips to the window before it
  // loops, so coordinates far outside the window neither overflow nor cost time.
  void FillRect(int x, int y, int w, int h);
  void Line(int x1, int y1, int x2, int y2, bool last_pixel);
  void FillOval(int x, int y, int w, int h);
  void Text(std::string_view text, int x, int y);

  // The finished picture, row by row, for the backends to present and for tests to read.
  Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
  const Pixel* Data() const { return pixels_.data(); }

  // Every primitive since the last Clear: its kind, colour and window coordinates, and the
  // characters of a text. Pictures drawn with equal records are equal, so a backend can tell
  // an unchanged frame from a few kilobytes instead of the whole buffer. A canvas drawn on
  // for long without a Clear stops recording; its record is then not kept and matches none.
  const std::vector<std::int64_t>& Record() const { return record_; }
  bool RecordKept() const { return record_kept_; }

 private:
  static constexpr Pixel kStartColor = MakePixel(255, 255, 255);
  static constexpr Pixel kClearColor = MakePixel(0, 0, 0);

  // Fills the window pixels of the half-open box [left, right) x [top, bottom), given in
  // window coordinates of any size.
  void FillWindowBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  // A line that is neither horizontal nor vertical, its ends in window coordinates.
  void SlopedLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  bool last_pixel);

  // Notes one primitive with the colour it draws in, and the characters of a text.
  void Note(std::initializer_list<std::int64_t> call, std::string_view text = {});

  std::vector<Pixel> pixels_;
  std::vector<std::int64_t> record_;
  bool record_kept_ = true;
  Pixel color_ = kStartColor;
  int origin_x_ = 0;
  int origin_y_ = 0;
};

}  // namespace platform
