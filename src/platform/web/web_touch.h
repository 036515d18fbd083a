// The page's touch gestures in the game's terms: a swipe presses an arrow key, a tap types a
// space, two fingers pinching turn the wheel. Plain code over the touch events' fields, so it
// is tested on the desktop too.
#pragma once

#include <vector>

namespace platform::web {

// What a gesture does, as a key or the wheel would.
struct GestureAction {
  enum class Kind { kPress, kRelease, kTap, kWheel };
  Kind kind;
  int value;  // the key's virtual-key code, the wheel's notches (positive away from the user), 0 for a tap

  bool operator==(const GestureAction&) const = default;
};

// Follows the fingers on the canvas, one touch point at a time, and says what each step of a
// gesture does. One finger either swipes, which presses an arrow key as soon as the swipe is
// clear and releases it when the finger lifts, or taps. A second finger before the first has
// swiped makes a pinch, which turns the wheel while the distance between the two changes;
// once a gesture is over, nothing more happens until every finger has lifted. The page's
// event queue owns one; positions are in CSS pixels.
class TouchGestures {
 public:
  // A swipe moves at least this far along its axis ...
  static constexpr double kSwipePixels = 24.0;
  // ... and at least this many times as far as across it.
  static constexpr double kSwipeAxisRatio = 2.0;
  // A pinch turns one notch each time the distance between the fingers has grown or shrunk
  // by this share since the last notch.
  static constexpr double kPinchStep = 0.25;

  // Called by the page's event queue for each touch point that landed, moved or lifted in
  // a touch event on the canvas; each call appends what it did to out, often nothing.
  void FingerDown(long id, double x, double y, std::vector<GestureAction>& out);
  void FingerMoved(long id, double x, double y, std::vector<GestureAction>& out);
  void FingerUp(long id, std::vector<GestureAction>& out);
  // The browser took the touches away: a held key is released, nothing taps.
  void Cancelled(std::vector<GestureAction>& out);

 private:
  enum class Phase { kIdle, kOneFinger, kSwiped, kPinch, kOver };
  struct Finger {
    long id;
    double start_x, start_y;
    double x, y;
    bool strayed;  // went kSwipePixels or further from where it landed, so it taps no more
  };

  Finger* Find(long id);
  void Forget(long id);
  int SwipeKey(const Finger& finger) const;
  double PinchDistance() const;

  std::vector<Finger> fingers_;  // every finger down, the gesture's first ones first
  Phase phase_ = Phase::kIdle;
  int held_key_ = 0;
  double pinch_reference_ = 0.0;  // the distance at the last notch, or where the pinch began
};

}  // namespace platform::web
