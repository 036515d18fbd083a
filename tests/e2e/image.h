// The pictures the window tests compare: frames read back from the screen or drawn by the
// game headlessly, boxes left out of a comparison, and pictures written for a failure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"

namespace e2e {

using platform::Pixel;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // 0x00RRGGBB, row by row

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A copy of the game's back buffer.
Image FromCanvas(const platform::Canvas& canvas);

// Pixels left out of a comparison: the half-open box [left, right) x [top, bottom).
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// How two pictures differ outside the boxes left out.
struct Difference {
  bool same_size = true;
  int pixels = 0;  // how many differ
  int first_x = 0, first_y = 0;
  Pixel expected = 0, actual = 0;  // at the first differing pixel
  Box bounds;                      // around every differing pixel
  bool None() const { return same_size && pixels == 0; }
  std::string Describe() const;
};

// Called by the window tests for every screenshot they check.
Difference Compare(const Image& actual, const Image& expected, const std::vector<Box>& ignored);

// The differing pixels in white over a dimmed copy of the expected picture, the boxes left
// out in dark blue; written beside both pictures when a check fails.
Image DiffPicture(const Image& actual, const Image& expected, const std::vector<Box>& ignored);

// A binary PPM file that any picture viewer opens.
void WritePpm(const std::filesystem::path& path, const Image& image);

}  // namespace e2e
