// The key table: letters, digits and function keys by range, the rest one by one.
#include "sdl_keys.h"

#include "platform/input/keys.h"

namespace platform::sdl {
namespace {

int NamedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return keys::kBackspace;
    case SDLK_TAB: return keys::kTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::kEnter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return keys::kShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return keys::kControl;
    case SDLK_LALT:
    case SDLK_RALT: return keys::kAlt;
    case SDLK_ESCAPE: return keys::kEscape;
    case SDLK_SPACE: return keys::kSpace;
    case SDLK_PAGEUP: return keys::kPageUp;
    case SDLK_PAGEDOWN: return keys::kPageDown;
    case SDLK_END: return keys::kEnd;
    case SDLK_HOME: return keys::kHome;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_UP: return keys::kUp;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_INSERT: return keys::kInsert;
    case SDLK_DELETE: return keys::kDelete;
    default: return 0;
  }
}

// Layouts whose digit row types symbols unshifted still give that row the digit codes,
// as Windows does; SDL numbers that row 1 to 9, then 0.
int DigitRowKey(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return keys::kDigit0 + 1 + (scancode - SDL_SCANCODE_1);
  }
  return scancode == SDL_SCANCODE_0 ? keys::kDigit0 : 0;
}

}  // namespace

int VirtualKeyOf(const SDL_Keysym& key) {
  const SDL_Keycode code = key.sym;
  if (code >= SDLK_a && code <= SDLK_z) return keys::kLetterA + (code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return keys::kDigit0 + (code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return keys::kF1 + (code - SDLK_F1);
  const int named = NamedKey(code);
  return named != 0 ? named : DigitRowKey(key.scancode);
}

}  // namespace platform::sdl
