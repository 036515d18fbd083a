/*
 * Gathers what backends report until the game asks for it: press counts per key, typed characters
 * in a ring buffer, wheel units and a close flag. The Take methods hand out what has gathered and
 * remove it, whereas Quiet looks without removing anything.
 */
#include "input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "keys.h"

namespace platform {

bool Input::Known(int code) { return code >= 0 && code <= keys::kMaxCode; }

void Input::KeyDown(int code, bool repeat) {
  if (!Known(code) || repeat || held_[code]) return;
  held_[code] = true;
  ++hits_[code];
}

void Input::KeyUp(int code) {
  if (Known(code)) held_[code] = false;
}

void Input::CharTyped(int code) {
  // Zero is TakeChar's answer for an empty queue, so it is never stored.
  if (code == 0 || char_count_ == kQueueSize) return;
  // Wraps round the ring: head 250 with 10 characters waiting writes slot 4.
  chars_[(char_head_ + char_count_) % kQueueSize] = code;
  ++char_count_;
}

void Input::WheelMoved(int units) { wheel_units_ += units; }

void Input::WheelTurned(double notches) {
  // Neither clamping nor rounding would turn not-a-number into a usable count.
  if (std::isnan(notches)) return;
  notches = std::clamp(notches, -kMaxNotchesAtOnce, kMaxNotchesAtOnce);
  WheelMoved(static_cast<int>(std::lround(notches * kUnitsPerNotch)));
}

void Input::CloseRequest() { close_requested_ = true; }

void Input::FocusChanged() { Flush(); }

bool Input::Quiet() const {
  const auto none = [](const auto& values) {
    return std::all_of(values.begin(), values.end(), [](auto value) { return !value; });
  };
  return none(hits_) && none(held_) && char_count_ == 0 && std::abs(wheel_units_) < kUnitsPerNotch &&
         !close_requested_;
}

int Input::TakeHits(int code) {
  if (!Known(code)) return 0;
  const int hits = hits_[code];
  hits_[code] = 0;
  return hits;
}

// Wheel units and a pending close request survive a flush.
void Input::Flush() {
  hits_.fill(0);
  held_.fill(false);
  char_head_ = 0;
  char_count_ = 0;
}

int Input::TakeChar() {
  if (char_count_ == 0) return 0;
  const int code = chars_[char_head_];
  char_head_ = (char_head_ + 1) % kQueueSize;
  --char_count_;
  return code;
}

int Input::TakeWheelNotches() {
  // Division truncates toward zero, so a partial notch either way waits for more.
  const int notches = wheel_units_ / kUnitsPerNotch;
  // From -150 units, -1 notch is taken and -30 units stay.
  wheel_units_ -= notches * kUnitsPerNotch;
  return notches;
}

bool Input::TakeCloseRequest() {
  const bool requested = close_requested_;
  close_requested_ = false;
  return requested;
}

}  // namespace platform
