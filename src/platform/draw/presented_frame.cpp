// Taking a frame: the area the canvas changed is narrowed to the pixels that really differ
// from the kept picture, and only those rows are copied.
#include "presented_frame.h"

#include <algorithm>

namespace platform {
namespace {

// The smallest area holding every pixel of area that differs between the two pictures.
WindowArea DifferingPixels(const Pixel* kept, const Pixel* frame, const WindowArea& area) {
  WindowArea differing;
  for (int y = area.top; y < area.bottom; ++y) {
    const Pixel* kept_row = kept + static_cast<std::size_t>(y) * Canvas::kWidth;
    const Pixel* frame_row = frame + static_cast<std::size_t>(y) * Canvas::kWidth;
    const auto first = std::mismatch(kept_row + area.left, kept_row + area.right, frame_row + area.left);
    if (first.first == kept_row + area.right) continue;
    int last = area.right - 1;
    while (kept_row[last] == frame_row[last]) --last;
    differing = Union(differing, {static_cast<int>(first.first - kept_row), y, last + 1, y + 1});
  }
  return differing;
}

}  // namespace

PresentedFrame::PresentedFrame()
    : pixels_(static_cast<std::size_t>(Canvas::kWidth) * Canvas::kHeight, MakePixel(0, 0, 0)),
      unshown_(WholeWindow()) {}

WindowArea PresentedFrame::Take(Canvas& canvas) {
  const WindowArea changed = canvas.Finish();
  const Pixel* frame = canvas.Data();
  const WindowArea differing = DifferingPixels(pixels_.data(), frame, changed);
  for (int y = differing.top; y < differing.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * Canvas::kWidth;
    std::copy(frame + row + differing.left, frame + row + differing.right, pixels_.begin() + row + differing.left);
  }
  unshown_ = Union(unshown_, differing);
  return unshown_;
}

}  // namespace platform
