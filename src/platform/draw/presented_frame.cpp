#include "presented_frame.h"

#include <algorithm>

namespace platform {

PresentedFrame::PresentedFrame()
    : pixels_(static_cast<std::size_t>(Canvas::kWidth) * Canvas::kHeight, MakePixel(0, 0, 0)) {}

bool PresentedFrame::DrawnAsKept(const Canvas& canvas) const {
  return record_kept_ && canvas.RecordKept() && record_ == canvas.Record();
}

bool PresentedFrame::TakeIfChanged(const Canvas& canvas) {
  if (presented_ && DrawnAsKept(canvas)) return false;
  record_ = canvas.Record();
  record_kept_ = canvas.RecordKept();
  const Pixel* picture = canvas.Data();
  if (presented_ && std::equal(pixels_.begin(), pixels_.end(), picture)) return false;
  std::copy_n(picture, pixels_.size(), pixels_.begin());
  presented_ = true;
  return true;
}

}  // namespace platform
