// What the player did since the game last asked: key presses by virtual-key code, typed
// characters, wheel notches and close requests. Backends feed it from their events; the
// input queries of platform.h read it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class Input {
 public:
  // The typed-character queue keeps this many; later characters are dropped.
  static constexpr int kQueueSize = 256;
  // Wheel movement arrives in these units per notch, so partial notches add up.
  static constexpr int kUnitsPerNotch = 120;
  // More than this many notches in one event is no wheel turn.
  static constexpr double kMaxNotchesAtOnce = 100.0;

  // ---- Fed by backends ----
  // A key went down. repeat marks the keyboard's auto-repeat, which counts no press; a
  // key already held counts none either.
  void KeyDown(int code, bool repeat);
  void KeyUp(int code);
  void CharTyped(int code);
  void WheelMoved(int units);
  // A wheel turned by a number of notches that may have fractions, as smooth wheels and
  // trackpads report it; not a number is ignored, and more than kMaxNotchesAtOnce either
  // way is cut down to that.
  void WheelTurned(double notches);
  void CloseRequest();
  // The window lost or regained the focus: pending presses and characters are forgotten.
  void FocusChanged();

  // ---- Read by the platform's queries ----
  // True when nothing waits to be read: no press, no typed character, no whole wheel notch,
  // no close request, and no key held.
  bool Quiet() const;
  int TakeHits(int code);
  void Flush();
  int TakeChar();
  int TakeWheelNotches();
  bool TakeCloseRequest();

 private:
  static bool Known(int code);

  std::array<int, 256> hits_{};  // by key code, 0 to keys::kMaxCode
  std::array<bool, 256> held_{};
  std::array<int, kQueueSize> chars_{};
  int char_head_ = 0;
  int char_count_ = 0;
  int wheel_units_ = 0;
  bool close_requested_ = false;
};

}  // namespace platform
