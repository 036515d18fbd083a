// One SDL event at a time into the Input: virtual-key presses with SDL's repeat flag,
// UTF-8 text as code points, the control characters SDL only reports as keys (Ctrl with a
// letter among them), wheel notches, close requests and focus changes.
#include "sdl_events.h"

#include <cstring>
#include <string_view>

#include "platform/input/keys.h"
#include "platform/draw/utf8.h"
#include "sdl_keys.h"

namespace platform::sdl {
namespace {

void FeedKeyDown(const SDL_KeyboardEvent& key, Input& input) {
  const int code = VirtualKeyOf(key.keysym);
  if (code == 0) return;
  input.KeyDown(code, key.repeat != 0);
  if (keys::TypesControlCharacter(code)) {
    input.CharTyped(code);
  } else if ((key.keysym.mod & KMOD_CTRL) != 0 && (key.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0) {
    input.CharTyped(keys::ControlCharacterOfLetter(code));
  }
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
  input.WheelTurned(wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY);
}

bool FeedWindowEvent(const SDL_WindowEvent& window, Input& input) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: input.CloseRequest(); return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: input.FocusChanged(); return false;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: return true;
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
