// The page's keyboard and wheel events in the game's terms: Windows virtual-key codes,
// typed characters and wheel notches. Plain functions of the event's fields, so they are
// tested on the desktop too.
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
// Escape type their own codes; otherwise a key field of exactly one code point types that
// code point, unless a shortcut modifier was held (Ctrl and Alt together are AltGr, which
// types). Called for every key going down.
int TypedCharacterOf(int virtual_key, std::string_view key, Modifiers held);

// The DOM's units of a wheel event's delta.
enum class DeltaMode { kPixel = 0, kLine = 1, kPage = 2 };

// A wheel event's vertical delta in notches, positive away from the user (the DOM counts
// toward the user positive); an unknown mode counts as pixels. Called for every wheel event.
double WheelNotchesOf(double delta_y, int delta_mode);

// Keys whose default action would scroll or move the page's focus while the game runs.
bool MovesThePage(int virtual_key);

}  // namespace platform::web
