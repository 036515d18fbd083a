// The level tool's play command with the real game: the level, or a whole set, shows in the
// window as the game draws it, the game ends and the tool with it, and the tool's folder is
// gone after.
// What play does without a window is in play_without_window_test.cpp.
#include <filesystem>
#include <fstream>

#include "e2e_paths.h"
#include "platform/input/keys.h"
#include "programs_under_test.h"
#include "window_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

const test_support::Picture kLevel = {
    "########",
    "#@..R.r#",
    "#.....>#",
    "########",
};

// The level as a designer writes its source: the same alphabet as the picture.
void WriteSource(const fs::path& path) {
  std::ofstream out(path);
  out << "title: Played from the tool\n";
  for (const std::string& row : kLevel) out << row << '\n';
}

// The level as the file the tool is given: a source or a level file.
fs::path WriteLevel(const fs::path& folder, bool as_source) {
  const fs::path path = folder / (as_source ? "played.lvl" : "played.map");
  if (as_source) {
    WriteSource(path);
  } else {
    test_support::WriteBytes(path, test_support::LevelFile(kLevel));
  }
  return path;
}

// The folders the tool left in the temporary folder it was given.
std::vector<fs::path> Left(const fs::path& temporary) {
  return {fs::directory_iterator(temporary), fs::directory_iterator()};
}

class PlayCommand : public WindowTest, public testing::WithParamInterface<bool> {};

TEST_P(PlayCommand, ShowsTheLevelInTheGameAndRemovesItsFolderAfterEscape) {
  if (Programs().under_wine) GTEST_SKIP() << "the level tool plays the game of this machine";
  AddLevel(1, kLevel);
  const fs::path level = WriteLevel(Root(), GetParam());
  const fs::path temporary = Root() / "temporary";
  fs::create_directories(temporary);
  const std::vector<Action> actions = {Key(keys::kRight)};
  const std::vector<Expected> pictures = Expect(actions);

  StartInPlace({Programs().level_tool.string(), "play", level.string()}, {"TMPDIR=" + temporary.string()});
  AwaitGameWindow();
  Play(actions, pictures);
  const std::vector<fs::path> playing = Left(temporary);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(playing.front() / "maps" / "1.map"));
  ExpectEndAfter(Key(keys::kEscape), 0);
  EXPECT_TRUE(Left(temporary).empty()) << "the tool left " << Left(temporary).front();
}

INSTANTIATE_TEST_SUITE_P(SourceAndLevelFile, PlayCommand, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Source" : "LevelFile");
                         });

using PlaySet = WindowTest;

// A set plays in the game from its first level through its last into the congratulation
// screen, which waits for a letter as after the shipped levels; the tool's folder is gone
// after the game ends.
TEST_F(PlaySet, PlaysFromTheFirstLevelToTheCongratulationScreen) {
  if (Programs().under_wine) GTEST_SKIP() << "the level tool plays the game of this machine";
  const test_support::Picture first = {"#####", "#@.>#", "#####"};
  const test_support::Picture second = {"#####", "#>.@#", "#####"};
  AddLevel(1, first);
  AddLevel(2, second);
  const fs::path set = Root() / "two.set";
  {
    std::ofstream out(set);
    out << "set: Both ways\ntitle: Right\n";
    for (const std::string& row : first) out << row << '\n';
    out << "---\ntitle: Left\n";
    for (const std::string& row : second) out << row << '\n';
  }
  const fs::path temporary = Root() / "temporary";
  fs::create_directories(temporary);
  const std::vector<Action> actions = {Key(keys::kRight), Key(keys::kLeft)};
  const std::vector<Expected> pictures = Expect(actions);

  StartInPlace({Programs().level_tool.string(), "play", set.string()}, {"TMPDIR=" + temporary.string()});
  AwaitGameWindow();
  Play(actions, pictures);
  Perform(Key(keys::kRight));
  ExpectStillRunning("an arrow key on the congratulation screen");
  ExpectEndAfter(Letter('q'), 0);
  EXPECT_TRUE(Left(temporary).empty()) << "the tool left " << Left(temporary).front();
}

}  // namespace
}  // namespace e2e
