// Where each changed area of the page's frames goes: onto the page's canvas, or onto a
// small canvas laid over the part of it that changes frame after frame (a flickering exit),
// which the browser can show on its own without redrawing the page.
#pragma once

#include "platform/draw/canvas.h"

namespace platform::web {

// What one present does, in this order: the layer moves (hidden and emptied) when asked,
// the two areas of the frame are put where they belong, and the layer shows or hides.
struct LayerPlan {
  WindowArea onto_screen;  // an area of the frame for the page's canvas; may be empty
  WindowArea onto_layer;   // an area of the frame for the layer; may be empty
  bool move_layer = false;
  WindowArea layer;        // where the layer lies after this present
  bool layer_shown = false;
};

// The layer's pixels reach the screen on a path of their own, sooner or later than the
// page's canvas and the layer's place and visibility, which the page shows together. So
// the layer only shows once it holds the frame's pixels from an earlier present; until
// then, and after, whatever the layer shows or hides is equal to the page's canvas
// or to the next frame.
class ChangeLayer {
 public:
  // The layer is worth its cost up to this share of the window.
  static constexpr int kMostPixels = Canvas::kWidth * Canvas::kHeight / 4;

  // Called by the backend's Present with each non-empty changed area.
  LayerPlan Plan(const WindowArea& changed);

 private:
  WindowArea layer_;
  bool shown_ = false;
  WindowArea last_changed_;
};

}  // namespace platform::web
