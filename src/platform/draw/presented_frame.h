// The frame a backend last presented: only the area where a new frame differs from it is
// presented, and a window that lost its picture is repainted from it.
#pragma once

#include <vector>

#include "canvas.h"

namespace platform {

class PresentedFrame {
 public:
  // Black, as a newly opened window shows it; the first frame is presented whole, since
  // what the window shows before it is not known.
  PresentedFrame();

  // Brings the kept picture up to the canvas's frame and returns the window area still to
  // be shown: where the frame's pixels differ from the kept ones, together with whatever
  // an earlier Take returned that was not shown. Empty when the window shows the frame
  // already. Called by each backend's Present, which shows that area of Data() and then
  // calls Shown.
  WindowArea Take(Canvas& canvas);
  // Called by a backend once the area the last Take returned is in the window; until then
  // every Take returns it again, so a frame that failed to show is shown with the next.
  void Shown() { unshown_ = {}; }
  // The kept picture, Canvas::kWidth x Canvas::kHeight pixels row by row.
  const Pixel* Data() const { return pixels_.data(); }

 private:
  std::vector<Pixel> pixels_;
  WindowArea unshown_;
};

}  // namespace platform
