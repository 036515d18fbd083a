// The page's keyboard and wheel fields in the game's terms, with made-up event fields,
// alone and through the page's event queue into the Input.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/web/web_events.h"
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

// Printable keys type their code point, control keys their own code, Ctrl with a letter
// the letter's control character, other shortcuts nothing.
TEST(WebKeys, TypeTheKeysCharacter) {
  const CharCase cases[] = {
      {82, "r", {}, 'r'},
      {82, "R", {}, 'R'},
      {0, "\xC3\xA4", {}, 0xE4},                      // ä
      {0, "\xF0\x9F\x98\x80", {}, 0x1F600},           // beyond the 16-bit plane
      {81, "@", {true, true, false}, '@'},            // AltGr
      {82, "r", {true, false, false}, 18},            // Ctrl+R
      {82, "R", {true, false, false}, 18},            // Ctrl+Shift+R
      {65, "a", {true, false, false}, 1},             // Ctrl+A
      {90, "z", {true, false, false}, 26},            // Ctrl+Z
      {65, "\xD1\x84", {true, false, false}, 1},      // Ctrl on a Cyrillic layout's A
      {49, "1", {true, false, false}, 0},             // Ctrl+1
      {0, "\xC3\xA4", {true, false, false}, 0},       // Ctrl+ä
      {82, "r", {false, false, true}, 0},             // Cmd+R
      {82, "r", {true, false, true}, 0},              // Ctrl+Cmd+R
      {82, "r", {false, true, false}, 0},             // Alt+R
      {13, "Enter", {}, 13},
      {8, "Backspace", {}, 8},
      {9, "Tab", {}, 9},
      {27, "Escape", {}, 27},
      {37, "ArrowLeft", {}, 0},
      {0, "Dead", {}, 0},
  };
  for (const CharCase& c : cases) EXPECT_EQ(TypedCharacterOf(c.virtual_key, c.key, c.held), c.character) << c.key;
}

// Key presses through the page's queue: a key without a virtual-key code still types its
// character, and a key with one is pressed as well.
class PageKeys : public testing::Test {
 protected:
  std::vector<int> TypedChars() {
    events_.FeedInto(input_);
    std::vector<int> chars;
    for (int c = input_.TakeChar(); c != 0; c = input_.TakeChar()) chars.push_back(c);
    return chars;
  }

  PageEvents events_;
  Input input_;
};

struct TypedCase {
  const char* key;
  const char* code;
  Modifiers held;
  int character;  // 0 for none
};

TEST_F(PageKeys, EveryPrintableKeyTypesItsCharacterWithOrWithoutACode) {
  const TypedCase cases[] = {
      {"\xC3\xA4", "Quote", {}, 0xE4},             // ä on a German layout
      {"\xC3\xB6", "Semicolon", {}, 0xF6},         // ö
      {"\xC3\x9C", "BracketLeft", {}, 0xDC},       // Ü
      {"\xC3\x9F", "Minus", {}, 0xDF},             // ß
      {".", "Period", {}, '.'},
      {"+", "BracketRight", {}, '+'},
      {"+", "NumpadAdd", {}, '+'},
      {"*", "NumpadMultiply", {}, '*'},
      {"\xD0\xB6", "Semicolon", {}, 0x436},        // a Cyrillic letter off the Latin letters' places
      {"\xC3\xA4", "", {}, 0xE4},                  // a key the browser gives no code
      {"@", "KeyQ", {true, true, false}, '@'},      // AltGr+Q
      {"r", "KeyR", {true, false, false}, 18},      // Ctrl+R
      {"Dead", "BracketLeft", {}, 0},
      {"Unidentified", "", {}, 0},
  };
  for (const TypedCase& c : cases) {
    events_.KeyDown(c.key, c.code, c.held, false);
    EXPECT_EQ(TypedChars(), c.character == 0 ? std::vector<int>{} : std::vector<int>{c.character}) << c.key << " " << c.code;
  }
}

TEST_F(PageKeys, KeysWithACodeArePressedAndReleased) {
  EXPECT_TRUE(events_.KeyDown("ArrowLeft", "ArrowLeft", {}, false));
  EXPECT_FALSE(events_.KeyDown("r", "KeyR", {true, false, false}, false));
  EXPECT_FALSE(events_.KeyDown("\xC3\xA4", "Quote", {}, false));
  events_.FeedInto(input_);
  EXPECT_EQ(input_.TakeHits(keys::kLeft), 1);
  EXPECT_EQ(input_.TakeHits(keys::Letter('r')), 1);
  EXPECT_TRUE(events_.KeyUp("ArrowLeft", "ArrowLeft"));
  events_.KeyDown("ArrowLeft", "ArrowLeft", {}, false);
  events_.FeedInto(input_);
  EXPECT_EQ(input_.TakeHits(keys::kLeft), 1);
}

struct WheelEvent {
  double delta_y;
  int mode;
  double time_ms;
};

// count events alike, kStep milliseconds apart.
std::vector<WheelEvent> Steps(int count, double delta_y, int mode, double from_ms = 1000.0) {
  constexpr double kStep = 16.0;
  std::vector<WheelEvent> run;
  for (int i = 0; i < count; ++i) run.push_back({delta_y, mode, from_ms + i * kStep});
  return run;
}

std::vector<WheelEvent> Joined(std::vector<WheelEvent> first, const std::vector<WheelEvent>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

struct WheelCase {
  const char* what;
  std::vector<WheelEvent> events;
  int notches;  // away from the user
};

// A mouse's notch is one notch whatever its size or unit; small pixel steps add up, and a
// pause, or a clock that went back, drops what is left of them.
TEST(PageWheel, EachMouseEventIsOneNotchAndSmallStepsAddUp) {
  constexpr int kPixel = 0;
  constexpr int kLine = 1;
  constexpr int kPage = 2;
  const WheelCase cases[] = {
      {"5 notches of 53 pixels away", Steps(5, -53.0, kPixel), 5},
      {"5 notches of 100 pixels away", Steps(5, -100.0, kPixel), 5},
      {"5 notches of 120 pixels away", Steps(5, -120.0, kPixel), 5},
      {"5 notches of 120 pixels toward", Steps(5, 120.0, kPixel), -5},
      {"5 notches of 225 pixels toward", Steps(5, 225.0, kPixel), -5},
      {"3 notches of 1 line away", Steps(3, -1.0, kLine), 3},
      {"3 notches of 3 lines toward", Steps(3, 3.0, kLine), -3},
      {"2 notches of 1 page away", Steps(2, -1.0, kPage), 2},
      {"an unknown unit counts as pixels", Steps(2, -120.0, 7), 2},
      {"24 trackpad steps of 4 pixels", Steps(24, -4.0, kPixel), 0},
      {"25 trackpad steps of 4 pixels", Steps(25, -4.0, kPixel), 1},
      {"60 trackpad steps of 4 pixels toward", Steps(60, 4.0, kPixel), -2},
      {"trackpad steps with a pause in the middle",
       Joined(Steps(20, -4.0, kPixel), Steps(20, -4.0, kPixel, 1000.0 + 20 * 16.0 + WheelNotchCounter::kPauseMs)), 0},
      {"small steps whose time stamps go back",
       {{-40.0, kPixel, 1000.0}, {-40.0, kPixel, 990.0}, {-40.0, kPixel, 980.0}}, 0},
      {"a mouse's notch drops the trackpad's leftover",
       Joined(Joined(Steps(20, -4.0, kPixel), Steps(1, -120.0, kPixel, 1320.0)), Steps(5, -4.0, kPixel, 1336.0)), 1},
      {"no number", {{std::nan(""), kPixel, 1000.0}, {INFINITY, kLine, 1016.0}, {0.0, kPixel, 1032.0}}, 0},
  };
  for (const WheelCase& c : cases) {
    PageEvents events;
    Input input;
    for (const WheelEvent& event : c.events) events.Wheel(event.delta_y, event.mode, event.time_ms);
    events.FeedInto(input);
    EXPECT_EQ(input.TakeWheelNotches(), c.notches) << c.what;
  }
}

// A trackpad's steps give a notch as soon as they add up to one, not later.
TEST(PageWheel, SmallWheelStepsAddUpToANotch) {
  PageEvents events;
  Input input;
  for (int i = 0; i < 9; ++i) events.Wheel(-10.0, 0, 1000.0 + i);
  events.FeedInto(input);
  EXPECT_EQ(input.TakeWheelNotches(), 0);
  events.Wheel(-10.0, 0, 1009.0);
  events.FeedInto(input);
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
