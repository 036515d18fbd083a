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
  // true. A frame drawn with the same calls as the kept one is known unchanged from its
  // record; only other frames have their pixels compared.
  bool TakeIfChanged(const Canvas& canvas);
  // The kept picture, Canvas::kWidth x Canvas::kHeight pixels row by row.
  const Pixel* Data() const { return pixels_.data(); }

 private:
  // Whether the canvas was drawn exactly as the kept picture was, call for call.
  bool DrawnAsKept(const Canvas& canvas) const;

  std::vector<Pixel> pixels_;
  std::vector<std::int64_t> record_;
  bool record_kept_ = false;
  bool presented_ = false;
};

}  // namespace platform
