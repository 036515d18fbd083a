// The real window at start and through a whole shipped level: its size and place, and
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

TEST_F(StartAndPlay, SolvesTheFirstShippedLevelByItsRecordedSolution) {
  AddShippedLevel(1);
  AddShippedLevel(2);
  const std::vector<Action> solution = ShippedSolution(1);
  const std::vector<Expected> pictures = Expect(solution);
  StartGame();
  Play(solution, pictures);
}

}  // namespace
}  // namespace e2e
