// Comparing pictures pixel for pixel, and writing them as PPM files for a failure.
#include "image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

// Both marks stand out from the dimmed picture, whose channels reach at most 63: white has 255 and
// the blue 96.
constexpr Pixel kDiffMark = platform::MakePixel(255, 255, 255);
constexpr Pixel kIgnoredMark = platform::MakePixel(0, 0, 96);
// The expected picture shows through a diff at a quarter of its brightness.
constexpr int kDimShift = 2;
// Shifting a whole pixel moves each channel's low two bits into the channel below; the mask clears
// them. 0xFF0100 shifts to 0x3FC040 and becomes 0x3F0000.
constexpr Pixel kDimMask = platform::MakePixel(0x3F, 0x3F, 0x3F);
constexpr int kMaxChannel = 255;

bool Ignored(const std::vector<Box>& ignored, int x, int y) {
  return std::any_of(ignored.begin(), ignored.end(), [x, y](const Box& box) { return box.Contains(x, y); });
}

std::string Hex(Pixel pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", pixel);
  return text;
}

}  // namespace

Image FromCanvas(const platform::Canvas& canvas) {
  Image image{platform::Canvas::kWidth, platform::Canvas::kHeight, {}};
  image.pixels.assign(canvas.Data(), canvas.Data() + image.width * image.height);
  return image;
}

// A size mismatch is told first because its pixel count is still 0 and would read as equal. The
// bounds exclude their right and bottom edges, hence the - 1.
std::string Difference::Describe() const {
  if (!same_size) return "the pictures differ in size";
  if (pixels == 0) return "the pictures are the same";
  return std::to_string(pixels) + " pixels differ within x " + std::to_string(bounds.left) + " to " +
         std::to_string(bounds.right - 1) + ", y " + std::to_string(bounds.top) + " to " +
         std::to_string(bounds.bottom - 1) + "; the first at (" + std::to_string(first_x) + ", " +
         std::to_string(first_y) + ") is " + Hex(actual) + " instead of " + Hex(expected);
}

Difference Compare(const Image& actual, const Image& expected, const std::vector<Box>& ignored) {
  Difference difference;
  // At does not check its range, so pictures of different sizes are never compared pixel by pixel.
  if (actual.width != expected.width || actual.height != expected.height) {
    difference.same_size = false;
    return difference;
  }
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) == expected.At(x, y) || Ignored(ignored, x, y)) continue;
      if (difference.pixels++ == 0) {
        difference.first_x = x;
        difference.first_y = y;
        difference.expected = expected.At(x, y);
        difference.actual = actual.At(x, y);
        // The default box starts at 0, 0, and the minimum below would keep it there; the first
        // difference must replace it.
        difference.bounds = Box{x, y, x + 1, y + 1};
      }
      Box& b = difference.bounds;
      // Differences at (5, 2) and then (3, 4) turn {5, 2, 6, 3} into {3, 2, 6, 5}, described as x
      // 3 to 5, y 2 to 4.
      b = Box{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
    }
  }
  return difference;
}

Image DiffPicture(const Image& actual, const Image& expected, const std::vector<Box>& ignored) {
  Image diff = expected;
  // When the sizes differ, actual is never read and everything outside the boxes turns white.
  const bool comparable = actual.width == expected.width && actual.height == expected.height;
  for (int y = 0; y < diff.height; ++y) {
    for (int x = 0; x < diff.width; ++x) {
      Pixel& pixel = diff.pixels[static_cast<std::size_t>(y) * diff.width + x];
      if (Ignored(ignored, x, y)) {
        pixel = kIgnoredMark;
      } else if (!comparable || actual.At(x, y) != expected.At(x, y)) {
        pixel = kDiffMark;
      } else {
        pixel = (pixel >> kDimShift) & kDimMask;
      }
    }
  }
  return diff;
}

void WritePpm(const std::filesystem::path& path, const Image& image) {
  // Binary mode keeps a channel value of 10 from being written as a line end of two bytes on
  // Windows.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "P6\n" << image.width << ' ' << image.height << '\n' << kMaxChannel << '\n';
  for (const Pixel pixel : image.pixels) {
    const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    out.write(rgb, sizeof rgb);
  }
  // A failed open or write leaves the stream in error and later writes do nothing, so one check
  // after the loop catches either.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace e2e
