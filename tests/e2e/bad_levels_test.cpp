// Level files the real program cannot use: level 1 missing, and a file cut short in the
// middle of a cell's integer.
#include "platform/keys.h"
#include "window_test.h"

namespace e2e {
namespace {

using BadLevels = WindowTest;

TEST_F(BadLevels, MissingLevelOneShowsTheHintAndEscapeEnds) {
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "the hint"));
  ExpectEndAfter(Key(platform::keys::kEscape), 0);
}

TEST_F(BadLevels, LevelCutShortInsideACellEndsWithTheStreamError) {
  AddLevel(1, {"#####", "#@.>#", "#####"});
  test_support::Bytes cut = test_support::LevelFile({"#####", "#@.>#", "#####"});
  cut.resize(cut.size() - 2);  // the last cell keeps half its integer
  AddLevelBytes(2, cut);
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "level 1"));
  ExpectEndAfter(Key(platform::keys::kRight), 255);
  EXPECT_EQ(GameErrors(), "Error reading from stream");
  EXPECT_EQ(GameOutput(), "");
}

}  // namespace
}  // namespace e2e
