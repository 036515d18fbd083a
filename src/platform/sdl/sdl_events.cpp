// One SDL event at a time into the Input: virtual-key presses with SDL's repeat flag,
// UTF-8 text as code points, the control characters SDL only reports as keys, wheel
// notches, close requests and focus changes.
#include "sdl_events.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "../keys.h"
#include "sdl_keys.h"

namespace platform::sdl {
namespace {

// Stands in for a byte sequence that is not UTF-8.
constexpr int kReplacementCharacter = 0xFFFD;
// More than this many notches in one event is no wheel turn; it is cut down to this.
constexpr float kMaxNotchesPerEvent = 100.0F;

// Keys whose typed character SDL's text input leaves out; each character's code equals
// the key's code (CR, BS, HT, ESC).
bool TypesControlCharacter(int code) {
  return code == keys::kEnter || code == keys::kBackspace || code == keys::kTab ||
         code == keys::kEscape;
}

// Decodes the code point starting at pos and moves pos past it.
int NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  if (lead < 0xC0 || lead >= 0xF8) return kReplacementCharacter;
  const int continuation_bytes = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  int code_point = lead & (0x3F >> continuation_bytes);
  for (int i = 0; i < continuation_bytes; ++i) {
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
      return kReplacementCharacter;
    }
    code_point = (code_point << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  return code_point;
}

void FeedKeyDown(const SDL_KeyboardEvent& key, Input& input) {
  const int code = VirtualKeyOf(key.keysym);
  if (code == 0) return;
  input.KeyDown(code, key.repeat != 0);
  if (TypesControlCharacter(code)) input.CharTyped(code);
}

void FeedKeyUp(const SDL_KeyboardEvent& key, Input& input) {
  const int code = VirtualKeyOf(key.keysym);
  if (code != 0) input.KeyUp(code);
}

void FeedText(const SDL_TextInputEvent& event, Input& input) {
  const std::string_view text(event.text, strnlen(event.text, sizeof event.text));
  for (std::size_t pos = 0; pos < text.size();) input.CharTyped(NextCodePoint(text, pos));
}

// preciseY keeps the fractions of a high-resolution wheel; positive is away from the user
// unless the system flips the direction.
void FeedWheel(const SDL_MouseWheelEvent& wheel, Input& input) {
  float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
  if (std::isnan(notches)) return;
  notches = std::clamp(notches, -kMaxNotchesPerEvent, kMaxNotchesPerEvent);
  input.WheelMoved(static_cast<int>(std::lround(notches * Input::kUnitsPerNotch)));
}

bool FeedWindowEvent(const SDL_WindowEvent& window, Input& input) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: input.CloseRequest(); return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: input.FocusChanged(); return false;
    case SDL_WINDOWEVENT_EXPOSED: return true;
    default: return false;
  }
}

}  // namespace

bool FeedEvent(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_KEYDOWN: FeedKeyDown(event.key, input); return false;
    case SDL_KEYUP: FeedKeyUp(event.key, input); return false;
    case SDL_TEXTINPUT: FeedText(event.text, input); return false;
    case SDL_MOUSEWHEEL: FeedWheel(event.wheel, input); return false;
    case SDL_QUIT: input.CloseRequest(); return false;
    case SDL_WINDOWEVENT: return FeedWindowEvent(event.window, input);
    default: return false;
  }
}

}  // namespace platform::sdl
