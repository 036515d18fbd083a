// Key codes as the game asks for them: Windows virtual-key codes, whatever the backend.
#pragma once

namespace platform::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;  // '0' to '9' are 48 to 57
inline constexpr int kLetterA = 65;  // 'A' to 'Z' are 65 to 90
inline constexpr int kF1 = 112;      // F1 to F12 are 112 to 123

// The key of a letter, 'A' to 'Z' or 'a' to 'z': one key for both cases.
constexpr int Letter(char letter) {
  const bool lower = letter >= 'a' && letter <= 'z';
  return kLetterA + (lower ? letter - 'a' : letter - 'A');
}

// Keys that type a control character whose code equals the key's (CR, BS, HT, ESC); the
// window systems report these as keys only, so backends type them themselves.
constexpr bool TypesControlCharacter(int code) {
  return code == kEnter || code == kBackspace || code == kTab || code == kEscape;
}

// The control character Ctrl with a letter's key types, 1 for A to 26 for Z, whatever the
// layout puts on the key, as Windows types it; 0 for any other key. The window systems that
// report these as keys only have their backends type them.
constexpr int ControlCharacterOfLetter(int code) {
  constexpr int kLetters = 26;
  return code >= kLetterA && code < kLetterA + kLetters ? code - kLetterA + 1 : 0;
}

// The largest code the input layer keeps counts for.
inline constexpr int kMaxCode = 255;

}  // namespace platform::keys
