// What the input queries report: presses, auto-repeat, flushing, typed characters, the
// wheel and close requests.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/keys.h"

namespace {

using platform::Input;
namespace keys = platform::keys;

// The repeats are skipped, but the press after KeyUp counts, hence 2. The second read gives 0
// because TakeHits also resets, and the right key shows that counts are kept per key.
TEST(Input, PressesCountOnceAndAreReadAndCleared) {
  Input input;
  input.KeyDown(keys::kLeft, false);
  input.KeyDown(keys::kLeft, true);  // auto-repeat
  input.KeyDown(keys::kLeft, true);
  input.KeyUp(keys::kLeft);
  input.KeyDown(keys::kLeft, false);
  input.KeyUp(keys::kLeft);
  EXPECT_EQ(input.TakeHits(keys::kLeft), 2);
  EXPECT_EQ(input.TakeHits(keys::kLeft), 0);
  EXPECT_EQ(input.TakeHits(keys::kRight), 0);
}

// No KeyUp comes between these calls, so the held state alone must tell the repeats from a press,
// even with the flag false.
TEST(Input, HeldKeyCountsOneEvenWithoutRepeatMarks) {
  Input input;
  for (int i = 0; i < 5; ++i) input.KeyDown(keys::kDown, false);
  EXPECT_EQ(input.TakeHits(keys::kDown), 1);
}

// -1 and 256 are the nearest codes on either side of 0 to 255; both recording and reading have to
// check the range.
TEST(Input, CodesOutsideTheTableAreIgnored) {
  Input input;
  input.KeyDown(-1, false);
  input.KeyDown(256, false);
  EXPECT_EQ(input.TakeHits(-1), 0);
  EXPECT_EQ(input.TakeHits(256), 0);
}

TEST(Input, FlushForgetsCountsHeldStateAndCharacters) {
  Input input;
  input.KeyDown(keys::kUp, false);
  input.CharTyped('a');
  input.Flush();
  EXPECT_EQ(input.TakeHits(keys::kUp), 0);
  EXPECT_EQ(input.TakeChar(), 0);
  // The key is no longer held after the flush, so pressing it again counts.
  input.KeyDown(keys::kUp, false);
  EXPECT_EQ(input.TakeHits(keys::kUp), 1);
}

TEST(Input, FocusChangeForgetsPendingPressesAndCharactersButNotTheWheel) {
  Input input;
  input.KeyDown(keys::kRight, false);
  input.CharTyped('x');
  input.WheelMoved(Input::kUnitsPerNotch);
  input.FocusChanged();
  EXPECT_EQ(input.TakeHits(keys::kRight), 0);
  EXPECT_EQ(input.TakeChar(), 0);
  EXPECT_EQ(input.TakeWheelNotches(), 1);
}

TEST(Input, TypedCharactersComeOutInOrderAndTheQueueDropsBeyondItsSize) {
  Input input;
  // The values stay within 1 to 200 because 0 is what TakeChar returns for an empty queue. When it
  // is full the newest characters are lost, so the first kQueueSize come out intact.
  for (int i = 0; i < Input::kQueueSize + 10; ++i) input.CharTyped(1 + i % 200);
  for (int i = 0; i < Input::kQueueSize; ++i) ASSERT_EQ(input.TakeChar(), 1 + i % 200) << i;
  EXPECT_EQ(input.TakeChar(), 0);
  // Room again once characters were taken.
  input.CharTyped(27);
  EXPECT_EQ(input.TakeChar(), 27);
}

TEST(Input, WheelReportsWholeNotchesAndKeepsPartialOnes) {
  struct Case {
    std::vector<int> moves;
    std::vector<int> expected;  // one read after each move
  };
  // The remainder carries over with its sign and rounds towards zero: -60 gives 0, then -130 gives
  // -1. In the last case 100 gives 0, 200 gives 1 and leaves 80, and -80 brings that back to 0.
  const Case cases[] = {
      {{120}, {1}},
      {{360}, {3}},
      {{-120}, {-1}},
      {{60, 60}, {0, 1}},
      {{-60, -70}, {0, -1}},
      {{120, -120}, {1, -1}},
      {{100, 100, -80}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Input input;
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      input.WheelMoved(c.moves[i]);
      EXPECT_EQ(input.TakeWheelNotches(), c.expected[i]) << "step " << i;
    }
  }
}

// Requests are a flag and not a count, so two before a read are answered once.
TEST(Input, CloseRequestIsReadAndCleared) {
  Input input;
  EXPECT_FALSE(input.TakeCloseRequest());
  input.CloseRequest();
  input.CloseRequest();
  EXPECT_TRUE(input.TakeCloseRequest());
  EXPECT_FALSE(input.TakeCloseRequest());
}

}  // namespace
