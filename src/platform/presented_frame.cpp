/*
 * Compares the canvas with a kept copy pixel by pixel and overwrites the copy on a difference.
 */
#include "presented_frame.h"

#include <algorithm>

namespace platform {

PresentedFrame::PresentedFrame()
    : pixels_(static_cast<std::size_t>(Canvas::kWidth) * Canvas::kHeight, MakePixel(0, 0, 0)) {}

bool PresentedFrame::TakeIfChanged(const Canvas& canvas) {
  const Pixel* picture = canvas.Data();
  // Without presented_, an all-black first canvas would match the initial pixels and be skipped.
  if (presented_ && std::equal(pixels_.begin(), pixels_.end(), picture)) return false;
  std::copy_n(picture, pixels_.size(), pixels_.begin());
  presented_ = true;
  return true;
}

}  // namespace platform
