// One window message at a time into the Input: virtual-key presses with the message's
// repeat bit, UTF-16 characters as code points, wheel turns in the system's own units,
// close requests and focus changes.
#include "win32_events.h"

namespace platform::win32 {
namespace {

// Bit 30 of a key message's lParam: the key was already down, so this is auto-repeat.
constexpr LPARAM kPreviouslyDownBit = LPARAM{1} << 30;
// The low four bits of a system command belong to the system.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
// A system command for the menu that came from Alt or F10 alone, with no character.
constexpr LPARAM kMenuKeyAlone = 0;

constexpr unsigned kHighSurrogateFirst = 0xD800;
constexpr unsigned kLowSurrogateFirst = 0xDC00;
constexpr unsigned kSurrogateEnd = 0xE000;
// The first code point beyond the 16-bit plane; a surrogate pair counts from here.
constexpr int kFirstSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;
// Stands in for half of a surrogate pair that came alone.
constexpr int kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(unsigned unit) {
  return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
}

bool IsLowSurrogate(unsigned unit) {
  return unit >= kLowSurrogateFirst && unit < kSurrogateEnd;
}

int JoinSurrogates(unsigned high, unsigned low) {
  const unsigned high_bits = (high - kHighSurrogateFirst) << kSurrogateBits;
  return kFirstSupplementary + static_cast<int>(high_bits | (low - kLowSurrogateFirst));
}

int KeyCode(WPARAM wparam) { return static_cast<int>(wparam); }

void FeedKeyDown(WPARAM wparam, LPARAM lparam, Input& input) {
  input.KeyDown(KeyCode(wparam), (lparam & kPreviouslyDownBit) != 0);
}

// Alt or F10 alone would put the window into menu mode, where the next keys move through
// the window menu instead of reaching the game. Alt with Space still opens that menu, and
// Alt with F4 still closes the window.
bool OpensMenuByKeyAlone(WPARAM wparam, LPARAM lparam) {
  return (wparam & kSystemCommandMask) == SC_KEYMENU && lparam == kMenuKeyAlone;
}

}  // namespace

Disposition MessageTranslator::Feed(UINT message, WPARAM wparam, LPARAM lparam, Input& input) {
  switch (message) {
    case WM_KEYDOWN: FeedKeyDown(wparam, lparam, input); return Disposition::kHandled;
    case WM_KEYUP: input.KeyUp(KeyCode(wparam)); return Disposition::kHandled;
    // With Alt held every key comes as a system key; the system acts on Alt+F4 and Alt+Space.
    case WM_SYSKEYDOWN: FeedKeyDown(wparam, lparam, input); return Disposition::kDefault;
    case WM_SYSKEYUP: input.KeyUp(KeyCode(wparam)); return Disposition::kDefault;
    case WM_CHAR: FeedCharUnit(static_cast<unsigned>(wparam), input); return Disposition::kHandled;
    // Alt with a character looks for a menu mnemonic, and without a menu bar only beeps;
    // Alt with Space opens the window menu.
    case WM_SYSCHAR: return wparam == VK_SPACE ? Disposition::kDefault : Disposition::kHandled;
    case WM_SYSCOMMAND:
      return OpensMenuByKeyAlone(wparam, lparam) ? Disposition::kHandled : Disposition::kDefault;
    // The system's units are the game's: 120 a notch, positive away from the user.
    case WM_MOUSEWHEEL:
      input.WheelMoved(GET_WHEEL_DELTA_WPARAM(wparam));
      return Disposition::kHandled;
    // The window stays open; the game decides when to end.
    case WM_CLOSE: input.CloseRequest(); return Disposition::kHandled;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: input.FocusChanged(); return Disposition::kHandled;
    default: return Disposition::kDefault;
  }
}

void MessageTranslator::FeedCharUnit(unsigned unit, Input& input) {
  if (IsHighSurrogate(unit)) {
    if (pending_high_surrogate_ != 0) input.CharTyped(kReplacementCharacter);
    pending_high_surrogate_ = unit;
    return;
  }
  if (IsLowSurrogate(unit)) {
    input.CharTyped(pending_high_surrogate_ != 0 ? JoinSurrogates(pending_high_surrogate_, unit)
                                                 : kReplacementCharacter);
    pending_high_surrogate_ = 0;
    return;
  }
  if (pending_high_surrogate_ != 0) input.CharTyped(kReplacementCharacter);
  pending_high_surrogate_ = 0;
  input.CharTyped(static_cast<int>(unit));
}

}  // namespace platform::win32
