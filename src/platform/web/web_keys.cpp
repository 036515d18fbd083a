// The key tables: letters and digits by range, F1 to F12 by number, the rest by name.
#include "web_keys.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/input/keys.h"
#include "platform/draw/utf8.h"

namespace platform::web {
namespace {

// Maps key events to virtual-key codes and typed characters, and wheel deltas to notches.
// VirtualKeyOf asks its helpers in turn; each returns 0 for text it does not recognise, so the
// first match wins. PageEvents passes that code on to TypedCharacterOf and MovesThePage. Only
// WheelNotchCounter keeps state between calls.
constexpr int kFunctionKeys = 12;

constexpr std::array<std::pair<std::string_view, int>, 18> kNamedKeys = {{
    {"Backspace", keys::kBackspace}, {"Tab", keys::kTab},
    {"Enter", keys::kEnter},         {"Shift", keys::kShift},
    {"Control", keys::kControl},     {"Alt", keys::kAlt},
    {"Escape", keys::kEscape},       {" ", keys::kSpace},
    {"PageUp", keys::kPageUp},       {"PageDown", keys::kPageDown},
    {"End", keys::kEnd},             {"Home", keys::kHome},
    {"ArrowLeft", keys::kLeft},      {"ArrowUp", keys::kUp},
    {"ArrowRight", keys::kRight},    {"ArrowDown", keys::kDown},
    {"Insert", keys::kInsert},       {"Delete", keys::kDelete},
}};

int LetterOf(std::string_view text) {
  if (text.size() != 1) return 0;
  const char c = text[0];
  // Both cases give one code, so Shift does not change the key: 'c' and 'C' are both kLetterA + 2.
  if (c >= 'a' && c <= 'z') return keys::kLetterA + (c - 'a');
  if (c >= 'A' && c <= 'Z') return keys::kLetterA + (c - 'A');
  return 0;
}

// "F1" to "F12".
int FunctionKeyOf(std::string_view code) {
  // At most two digits follow the F, so number stays below 100; "F10" gives kF1 + 9, while "F0"
  // and "F13" fail the range check below.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int number = 0;
  for (const char c : code.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= kFunctionKeys ? keys::kF1 + number - 1 : 0;
}

// "Digit0" to "Digit9": the digit row, whatever the layout types there.
int DigitRowKeyOf(std::string_view code) {
  constexpr std::string_view kPrefix = "Digit";
  if (code.size() != kPrefix.size() + 1 || code.substr(0, kPrefix.size()) != kPrefix) return 0;
  const char digit = code.back();
  return digit >= '0' && digit <= '9' ? keys::kDigit0 + (digit - '0') : 0;
}

// "KeyA" to "KeyZ": a letter's place, for layouts whose letters are not Latin.
int LetterPlaceOf(std::string_view code) {
  constexpr std::string_view kPrefix = "Key";
  if (code.size() != kPrefix.size() + 1 || code.substr(0, kPrefix.size()) != kPrefix) return 0;
  return LetterOf(code.substr(kPrefix.size()));
}

}  // namespace

int VirtualKeyOf(std::string_view key, std::string_view code) {
  // The order matters: key "z" with code "KeyY" is Z by the layout, and key "!" with code "Digit1"
  // is still the digit 1. A letter's place is the last resort.
  if (const int letter = LetterOf(key)) return letter;
  if (const int digit = DigitRowKeyOf(code)) return digit;
  if (const int function = FunctionKeyOf(code)) return function;
  for (const auto& [name, virtual_key] : kNamedKeys) {
    if (key == name) return virtual_key;
  }
  return LetterPlaceOf(code);
}

int TypedCharacterOf(int virtual_key, std::string_view key, Modifiers held) {
  if (keys::TypesControlCharacter(virtual_key)) return virtual_key;
  if (held.ctrl && !held.alt && !held.meta) return keys::ControlCharacterOfLetter(virtual_key);
  // Ctrl without Alt or Meta has already returned, so the last test turns away Alt alone and lets
  // AltGr or no modifier through.
  if (key.empty() || held.meta || held.ctrl != held.alt) return 0;
  std::size_t pos = 0;
  const int code_point = NextCodePoint(key, pos);
  // A name such as "Shift" is longer than its first code point, so pos stops short of the end and
  // nothing is typed.
  return pos == key.size() ? code_point : 0;
}

int WheelNotchCounter::Turn(double delta_y, int delta_mode, double time_ms) {
  if (!std::isfinite(delta_y) || delta_y == 0.0) return 0;
  const bool pixels = delta_mode != static_cast<int>(DeltaMode::kLine) &&
                      delta_mode != static_cast<int>(DeltaMode::kPage);
  if (!pixels || std::abs(delta_y) >= kMouseNotchPixels) {
    // A full notch drops the small deltas gathered so far, so they cannot add to later ones.
    pixels_ = 0.0;
    return delta_y < 0.0 ? 1 : -1;
  }
  // A clock that went back counts as a pause too.
  if (!(time_ms - last_small_ms_ <= kPauseMs && time_ms >= last_small_ms_)) pixels_ = 0.0;
  last_small_ms_ = time_ms;
  pixels_ += delta_y;
  // Truncating toward zero keeps the remainder's sign: three deltas of 40 reach 120, which returns
  // -1 and leaves 20 for the next event.
  const double whole = std::trunc(pixels_ / kPixelsPerNotch);
  pixels_ -= whole * kPixelsPerNotch;
  return -static_cast<int>(whole);
}

bool MovesThePage(int virtual_key) {
  // The range relies on the Windows numbering, where Page Up, Page Down, End, Home and the four
  // arrows are consecutive.
  return virtual_key == keys::kSpace || virtual_key == keys::kTab ||
         (virtual_key >= keys::kPageUp && virtual_key <= keys::kDown);
}

}  // namespace platform::web
