// The frame a backend last presented: a frame equal to it is not presented again, and a
// window that lost its picture is repainted from it.
#pragma once

#include <vector>

#include "canvas.h"

namespace platform {

class PresentedFrame {
 public:
  // Black, as a newly opened window shows it.
  PresentedFrame();

  // Keeps the canvas's picture when it differs from the one kept, or when none has been
  // presented yet. Called by each backend's Present, which presents only when it returns
  // true.
  bool TakeIfChanged(const Canvas& canvas);
  // The kept picture, Canvas::kWidth x Canvas::kHeight pixels row by row.
  const Pixel* Data() const { return pixels_.data(); }

 private:
  std::vector<Pixel> pixels_;
  bool presented_ = false;
};

}  // namespace platform
