// The page's keyboard and wheel fields in the game's terms, with made-up event fields.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/web/web_keys.h"

namespace platform::web {
namespace {

struct KeyCase {
  const char* key;
  const char* code;
  int virtual_key;
};

// Letters follow the layout, the digit row and F-keys their place; keys without a code
// give 0.
TEST(WebKeys, MapToWindowsVirtualKeyCodes) {
  const KeyCase cases[] = {
      {"ArrowLeft", "ArrowLeft", 37}, {"ArrowUp", "ArrowUp", 38},
      {"ArrowRight", "ArrowRight", 39}, {"ArrowDown", "ArrowDown", 40},
      {"r", "KeyR", 82},                {"R", "KeyR", 82},
      {"z", "KeyY", 90},                // a German layout's Z sits where others have Y
      {"\xD1\x84", "KeyA", 65},         // a Cyrillic layout's letter on A's place
      {"1", "Digit1", 49},              {"!", "Digit1", 49},
      {"&", "Digit1", 49},              // a French layout's digit row types symbols
      {"F1", "F1", 112},                {"F12", "F12", 123},
      {"Escape", "Escape", 27},         {"Enter", "NumpadEnter", 13},
      {" ", "Space", 32},               {"Backspace", "Backspace", 8},
      {"Tab", "Tab", 9},                {"Shift", "ShiftRight", 16},
      {"Control", "ControlLeft", 17},   {"Alt", "AltLeft", 18},
      {"Dead", "BracketLeft", 0},       {"F13", "F13", 0},
      {"Unidentified", "", 0},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(VirtualKeyOf(c.key, c.code), c.virtual_key) << c.key << " " << c.code;
}

struct CharCase {
  int virtual_key;
  const char* key;
  Modifiers held;
  int character;
};

// Printable keys type their code point, control keys their own code, shortcuts nothing.
TEST(WebKeys, TypeTheKeysCharacter) {
  const CharCase cases[] = {
      {82, "r", {}, 'r'},
      {82, "R", {}, 'R'},
      {0, "\xC3\xA4", {}, 0xE4},                      // ä
      {0, "\xF0\x9F\x98\x80", {}, 0x1F600},           // beyond the 16-bit plane
      {81, "@", {true, true, false}, '@'},            // AltGr
      {82, "r", {true, false, false}, 0},             // Ctrl+R
      {82, "r", {false, false, true}, 0},             // Cmd+R
      {13, "Enter", {}, 13},
      {8, "Backspace", {}, 8},
      {9, "Tab", {}, 9},
      {27, "Escape", {}, 27},
      {37, "ArrowLeft", {}, 0},
      {0, "Dead", {}, 0},
  };
  for (const CharCase& c : cases) EXPECT_EQ(TypedCharacterOf(c.virtual_key, c.key, c.held), c.character) << c.key;
}

// One notch in every delta mode; the DOM's positive delta is toward the user.
TEST(WebKeys, WheelDeltasBecomeNotchesAwayFromTheUser) {
  EXPECT_DOUBLE_EQ(WheelNotchesOf(-100.0, 0), 1.0);
  EXPECT_DOUBLE_EQ(WheelNotchesOf(100.0, 0), -1.0);
  EXPECT_DOUBLE_EQ(WheelNotchesOf(-4.0, 0), 0.04);  // a trackpad's small step
  EXPECT_DOUBLE_EQ(WheelNotchesOf(-3.0, 1), 1.0);
  EXPECT_DOUBLE_EQ(WheelNotchesOf(1.0, 2), -1.0);
  EXPECT_DOUBLE_EQ(WheelNotchesOf(-100.0, 7), 1.0);  // an unknown mode counts as pixels
}

// A trackpad's small steps add up to whole notches in the input.
TEST(WebKeys, SmallWheelStepsAddUpToANotch) {
  Input input;
  for (int i = 0; i < 9; ++i) input.WheelTurned(WheelNotchesOf(-10.0, 0));
  EXPECT_EQ(input.TakeWheelNotches(), 0);
  input.WheelTurned(WheelNotchesOf(-10.0, 0));
  EXPECT_EQ(input.TakeWheelNotches(), 1);
}

TEST(WebKeys, ArrowsSpaceAndTabKeepThePageStill) {
  for (const int key : {keys::kLeft, keys::kUp, keys::kRight, keys::kDown, keys::kSpace, keys::kTab,
                        keys::kPageUp, keys::kPageDown, keys::kHome, keys::kEnd}) {
    EXPECT_TRUE(MovesThePage(key)) << key;
  }
  for (const int key : {keys::kEscape, keys::kEnter, keys::kLetterA + ('r' - 'a'), keys::kF1}) {
    EXPECT_FALSE(MovesThePage(key)) << key;
  }
}

}  // namespace
}  // namespace platform::web
