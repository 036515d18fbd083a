// The real window at start and through the first shipped levels: its size and place, and
// every picture identical to the same game run headlessly.
#include "window_test.h"

namespace e2e {
namespace {

using StartAndPlay = WindowTest;

TEST_F(StartAndPlay, OpensCentredWithLevelOneAsTheHeadlessGameDrawsIt) {
  AddShippedLevel(1);
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  const Geometry client = X().GeometryOf(Window());
  EXPECT_EQ(client.width, platform::Canvas::kWidth);
  EXPECT_EQ(client.height, platform::Canvas::kHeight);
  EXPECT_EQ(client.x, (XSession::kScreenWidth - client.width) / 2);
  EXPECT_EQ(client.y, (XSession::kScreenHeight - client.height) / 2);
  Shows(pictures[0], "the first frame");
}

// Far enough to meet pots, targets, painted targets and a live exit's flicker.
constexpr int kLevelsSolved = 6;

TEST_F(StartAndPlay, SolvesTheFirstShippedLevelsByTheirRecordedSolutions) {
  std::vector<Action> solutions;
  for (int level = 1; level <= kLevelsSolved; ++level) {
    AddShippedLevel(level);
    const std::vector<Action> solution = ShippedSolution(level);
    solutions.insert(solutions.end(), solution.begin(), solution.end());
  }
  AddShippedLevel(kLevelsSolved + 1);
  const std::vector<Expected> pictures = Expect(solutions);
  StartGame();
  Play(solutions, pictures);
}

}  // namespace
}  // namespace e2e
