// The SDL backend's reading of events, fed with made-up SDL events: no display needed.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {
namespace {

// Builds SDL events by hand and checks what they leave behind in an Input. VirtualKeyOf is tested
// directly with keysyms; the rest goes through the SdlEvents fixture, whose helpers fill in an
// event, pass it to FeedEvent and let the test read the result with the Take calls of Input. Those
// calls use up what they return, so their order within a test matters, and a second call shows
// whether the first one cleared the state. The result of FeedEvent itself tells whether the frame
// must be shown again.
SDL_Keysym Keysym(SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = key;
  keysym.scancode = scancode;
  return keysym;
}

struct KeyCase {
  SDL_Keycode key;
  SDL_Scancode scancode;
  // The Windows virtual-key code expected, or 0 for a key that has none here, such as F13.
  int code;
};

// Letters follow the keycode, not the position: SDLK_z on the scancode of Y gives 90, not 89. The
// digit row falls back on the position when the keycode is no digit, so an ampersand on the
// scancode of 1 gives 49. Left and right modifiers share one code.
TEST(SdlKeys, MapToWindowsVirtualKeyCodes) {
  const KeyCase cases[] = {
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_r, SDL_SCANCODE_R, 82},
      {SDLK_z, SDL_SCANCODE_Y, 90},  // a German layout's Z sits where others have Y
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},  // the digit row of a French layout
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {SDLK_RALT, SDL_SCANCODE_RALT, 18},
      {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_F13, SDL_SCANCODE_F13, 0},
      {SDLK_MENU, SDL_SCANCODE_MENU, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyOf(Keysym(c.key, c.scancode)), c.code) << SDL_GetKeyName(c.key);
  }
}

// Feeds made-up events into a fresh Input.
class SdlEvents : public testing::Test {
 protected:
  bool Feed(const SDL_Event& event) { return FeedEvent(event, input_); }

  // The scancode stays SDL_SCANCODE_UNKNOWN, so tests using this helper depend on the keycode
  // alone.
  void Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym = Keysym(key);
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat ? 1 : 0;
    Feed(event);
  }

  void Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text always ends in a
    // zero.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Feed(event);
  }

  void Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = direction;
    Feed(event);
  }

  bool Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return Feed(event);
  }

  // Drains the queue: TakeChar returns 0 once nothing is left.
  std::vector<int> TypedChars() {
    std::vector<int> chars;
    for (int c = input_.TakeChar(); c != 0; c = input_.TakeChar()) chars.push_back(c);
    return chars;
  }

  // GoogleTest builds a new fixture for each test, so no key, character or wheel remainder carries
  // over from one test to the next.
  Input input_;
};

TEST_F(SdlEvents, AutoRepeatAddsNoPress) {
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Key(SDL_KEYDOWN, SDLK_LEFT, true);
  Key(SDL_KEYDOWN, SDLK_LEFT, true);
  // One press and two repeats count as 1. Taking the hits resets the count, so the release and new
  // press below give 1 again, not 2.
  EXPECT_EQ(input_.TakeHits(keys::kLeft), 1);
  Key(SDL_KEYUP, SDLK_LEFT);
  Key(SDL_KEYDOWN, SDLK_LEFT);
  EXPECT_EQ(input_.TakeHits(keys::kLeft), 1);
}

TEST_F(SdlEvents, ControlKeysTypeTheirCharactersRepeatsIncluded) {
  Key(SDL_KEYDOWN, SDLK_RETURN);
  Key(SDL_KEYDOWN, SDLK_RETURN, true);
  Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  Key(SDL_KEYDOWN, SDLK_TAB);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_KP_ENTER);
  // Arrows, function keys, modifiers and letters type nothing as keys; letters come as text.
  for (SDL_Keycode key : {SDLK_LEFT, SDLK_F1, SDLK_LSHIFT, SDLK_a}) Key(SDL_KEYDOWN, key);
  // Return appears twice at the start because its repeat types too, although a repeat adds no
  // press.
  EXPECT_EQ(TypedChars(), (std::vector<int>{13, 13, 8, 9, 27, 13}));
}

// SDL sends no text for Ctrl with a letter; the letter's key types its control character,
// as on Windows, while Alt, AltGr and the system key with Ctrl type nothing.
TEST_F(SdlEvents, CtrlWithALetterTypesItsControlCharacter) {
  // The control character is the letter's place in the alphabet: a gives 1, r gives 18 even with
  // Shift, and z gives 26 even as a repeat. Return keeps its 13 under Ctrl.
  Key(SDL_KEYDOWN, SDLK_a, false, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDLK_r, false, KMOD_RCTRL | KMOD_SHIFT);
  Key(SDL_KEYDOWN, SDLK_z, true, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LCTRL);
  for (SDL_Keycode key : {SDLK_1, SDLK_F1, SDLK_LEFT}) Key(SDL_KEYDOWN, key, false, KMOD_LCTRL);
  Key(SDL_KEYDOWN, SDLK_r, false, KMOD_LCTRL | KMOD_LALT);
  Key(SDL_KEYDOWN, SDLK_r, false, KMOD_LCTRL | KMOD_LGUI);
  Key(SDL_KEYDOWN, SDLK_r, false, KMOD_LALT);
  EXPECT_EQ(TypedChars(), (std::vector<int>{1, 18, 26, 13}));
  // The r key goes down four times above without a release and without the repeat mark, yet counts
  // as one press: a key already held cannot be pressed again.
  EXPECT_EQ(input_.TakeHits(keys::Letter('r')), 1);
}

TEST_F(SdlEvents, TextArrivesAsCodePoints) {
  // Sequences of one, two, three and four bytes, each giving one value; the last is 0x1F600 whole,
  // not a pair of UTF-16 halves.
  Text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro sign, a face
  Text("Z");
  // 0xFF can start no sequence and 0xC3 lacks its second byte, so each becomes the replacement
  // character 0xFFFD.
  Text("\xFF\xC3");  // not UTF-8
  EXPECT_EQ(TypedChars(), (std::vector<int>{'a', 0xE9, 0x20AC, 0x1F600, 'Z', 0xFFFD, 0xFFFD}));
}

TEST_F(SdlEvents, WheelCountsNotchesAwayFromTheUser) {
  Wheel(1.0F);
  Wheel(2.0F);
  EXPECT_EQ(input_.TakeWheelNotches(), 3);
  Wheel(1.0F, SDL_MOUSEWHEEL_FLIPPED);
  // A flipped direction reverses the sign. A result of 2 would mean that the 3 notches taken
  // before had not been cleared.
  EXPECT_EQ(input_.TakeWheelNotches(), -1);
}

TEST_F(SdlEvents, WheelFractionsAddUp) {
  // Half a notch leaves the whole-number field y at 0, so only preciseY carries it. The remainder
  // must outlive the take that returns 0, or the second half would never complete a notch.
  Wheel(0.5F);
  EXPECT_EQ(input_.TakeWheelNotches(), 0);
  Wheel(0.5F);
  EXPECT_EQ(input_.TakeWheelNotches(), 1);
}

TEST_F(SdlEvents, AbsurdWheelValuesStayBounded) {
  Wheel(std::nanf(""));
  EXPECT_EQ(input_.TakeWheelNotches(), 0);
  Wheel(1e30F);
  // The NaN before must not have spoiled the running sum, so a huge value still counts upwards.
  // Only the range 1 to 1000 is fixed here, not the exact limit.
  const int notches = input_.TakeWheelNotches();
  EXPECT_GT(notches, 0);
  EXPECT_LE(notches, 1000);
}

TEST_F(SdlEvents, CloseButtonAndQuitRequestClosing) {
  Window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(input_.TakeCloseRequest());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  // The window's close button and SDL_QUIT raise the same request, and taking it clears it, hence
  // the false that follows.
  EXPECT_TRUE(input_.TakeCloseRequest());
  EXPECT_FALSE(input_.TakeCloseRequest());
}

TEST_F(SdlEvents, FocusChangesForgetPendingInput) {
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    Key(SDL_KEYDOWN, SDLK_UP);
    Text("x");
    Window(id);
    EXPECT_EQ(input_.TakeHits(keys::kUp), 0);
    EXPECT_EQ(input_.TakeChar(), 0);
  }
}

TEST_F(SdlEvents, OnlyExposureAndRestoreAskForTheFrameAgain) {
  EXPECT_TRUE(Window(SDL_WINDOWEVENT_EXPOSED));
  EXPECT_TRUE(Window(SDL_WINDOWEVENT_RESTORED));
  // Closing and losing the focus do act on the Input, but neither asks for a redraw.
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_CLOSE,
                               SDL_WINDOWEVENT_FOCUS_LOST}) {
    EXPECT_FALSE(Window(id));
  }
}

}  // namespace
}  // namespace platform::sdl
