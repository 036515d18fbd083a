// The page's keyboard and wheel events in the game's terms: Windows virtual-key codes,
// typed characters and wheel notches. Plain code over the event's fields, so it is tested
// on the desktop too.
#pragma once

#include <string_view>

namespace platform::web {

// The virtual-key code of a key event's key and code fields, or 0 for a key the game has no
// code for. Letters follow the layout (key), the digit row and F1 to F12 the key's place
// (code), as Windows numbers them. Called for every key going down or up.
int VirtualKeyOf(std::string_view key, std::string_view code);

// Which modifier keys were held with a key press.
struct Modifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The character a key press types, or 0 when it types none: Enter, Backspace, Tab and
// Escape type their own codes; Ctrl with a letter's key types its control character, 1 to
// 26, as on Windows; otherwise a key field of exactly one code point types that code point,
// whether or not the key has a virtual-key code, unless a shortcut modifier was held (Ctrl
// and Alt together are AltGr, which types). Called for every key going down.
int TypedCharacterOf(int virtual_key, std::string_view key, Modifiers held);

// The DOM's units of a wheel event's delta.
enum class DeltaMode { kPixel = 0, kLine = 1, kPage = 2 };

// Counts the page's wheel events in whole notches. A mouse wheel reports each notch as one
// event: in lines, in pages, or in pixels whose number differs by browser, system and screen
// (53, 100, 120 and 225 are seen), so each such event is exactly one notch. Trackpads and
// smooth wheels report a few pixels at a time; those add up to notches, and a pause in them
// drops what is left over, so a stray remainder never turns a notch long afterwards. The
// page's event queue owns one and feeds it every wheel event.
class WheelNotchCounter {
 public:
  // Pixel deltas this large or larger are a mouse's notch.
  static constexpr double kMouseNotchPixels = 50.0;
  // Small pixel deltas add up to a notch at this many pixels.
  static constexpr double kPixelsPerNotch = 100.0;
  // Small deltas further apart than this start adding up afresh.
  static constexpr double kPauseMs = 300.0;

  // The whole notches one wheel event turns, positive away from the user (the DOM counts
  // toward the user positive). time_ms is the event's time stamp; an unknown delta mode
  // counts as pixels, a delta that is no finite number as none.
  int Turn(double delta_y, int delta_mode, double time_ms);

 private:
  double pixels_ = 0.0;  // small deltas not yet a whole notch, in the DOM's direction
  double last_small_ms_ = 0.0;
};

// Keys whose default action would scroll or move the page's focus while the game runs.
bool MovesThePage(int virtual_key);

}  // namespace platform::web
