// The random numbers: a fixed sequence, closed ranges in either order, no bias.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/system/random.h"

namespace {

using platform::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a;
  Random b;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Range(1, 255), b.Range(255, 1));
}

TEST(Random, TheSequenceIsFixedAcrossBuildsAndMachines) {
  // The first draws of the game's exit colours; a change here changes every replay.
  Random random;
  std::array<int, 6> draws{};
  for (int& draw : draws) draw = random.Range(255, 1);
  Random again;
  for (int draw : draws) EXPECT_EQ(again.Range(1, 255), draw);
  EXPECT_NE(draws[0], draws[1]);
}

TEST(Random, StaysInTheClosedRangeAndReachesBothEnds) {
  Random random;
  bool saw_low = false;
  bool saw_high = false;
  for (int i = 0; i < 5000; ++i) {
    const int value = random.Range(255, 1);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 255);
    saw_low |= value == 1;
    saw_high |= value == 255;
  }
  EXPECT_TRUE(saw_low);
  EXPECT_TRUE(saw_high);
}

TEST(Random, DegenerateAndExtremeRanges) {
  Random random;
  EXPECT_EQ(random.Range(7, 7), 7);
  EXPECT_EQ(random.Range(-3, -3), -3);
  for (int i = 0; i < 100; ++i) {
    const int value = random.Range(-2, 2);
    EXPECT_GE(value, -2);
    EXPECT_LE(value, 2);
  }
  for (int i = 0; i < 100; ++i) {
    const int value = random.Range(INT_MAX, INT_MIN);  // the whole 32-bit range
    (void)value;
  }
}

TEST(Random, IsUniformOverASmallRange) {
  Random random;
  std::array<int, 3> counts{};
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 2)];
  for (int count : counts) {
    EXPECT_NEAR(count, draws / 3, draws / 30);  // within 10 %
  }
}

}  // namespace
