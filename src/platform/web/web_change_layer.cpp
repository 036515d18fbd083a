// The layer follows a change that stays in one place, and gives way as soon as a change
// reaches outside it.
#include "web_change_layer.h"

namespace platform::web {
namespace {

bool Holds(const WindowArea& outer, const WindowArea& inner) {
  return !outer.Empty() && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// A layer that showed is folded into the page's canvas and hidden in the same present. It
// never moves while it shows, which could put its new pixels in the old place for a
// moment: a layer shows only after a change inside it, and a change equal to that one
// stays on it.
LayerPlan ChangeLayer::Plan(const WindowArea& changed) {
  LayerPlan plan;
  if (Holds(layer_, changed)) {
    plan.onto_layer = changed;
    shown_ = true;
  } else {
    plan.onto_screen = shown_ ? Union(changed, layer_) : changed;
    shown_ = false;
    layer_ = {};
    // A change in the same place twice is likely to come again: the layer goes there,
    // hidden, with this frame's pixels, and shows from the next change inside it.
    if (changed == last_changed_ && changed.Width() * changed.Height() <= kMostPixels) {
      plan.move_layer = true;
      plan.onto_layer = changed;
      layer_ = changed;
    }
  }
  last_changed_ = changed;
  plan.layer = layer_;
  plan.layer_shown = shown_;
  return plan;
}

}  // namespace platform::web
