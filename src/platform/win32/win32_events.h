// Window messages in the game's terms: keys, typed characters, wheel, close and focus go to
// the Input, and the keyboard's menu activation is kept from swallowing the game's keys.
#pragma once

#include <windows.h>

#include "platform/input/input.h"

namespace platform::win32 {

// What the window procedure does with a message once the input has seen it.
enum class Disposition {
  kHandled,  // the procedure returns 0
  kDefault,  // the system's default handling follows
};

// Feeds the game window's messages into the Input; keeps the first half of a character
// that UTF-16 sends in two messages.
class MessageTranslator {
 public:
  // Feeds one message into input. Called by the window procedure for every message that
  // is not about painting.
  Disposition Feed(UINT message, WPARAM wparam, LPARAM lparam, Input& input);

 private:
  void FeedCharUnit(unsigned unit, Input& input);

  unsigned pending_high_surrogate_ = 0;
};

}  // namespace platform::win32
