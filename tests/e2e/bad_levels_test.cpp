// Level files the real program cannot use, or can use only in part, each with the outcome
// the program must show: never a crash, never a hang, never memory outside the grid.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>

#include "platform/input/keys.h"
#include "programs_under_test.h"
#include "window_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;
using test_support::AppendInt;
using test_support::Bytes;

using BadLevels = WindowTest;

// A header of counts, then these cell integers.
Bytes Header(std::int32_t columns, std::int32_t rows) {
  Bytes bytes;
  for (std::int32_t value : {0, 0, columns, rows}) AppendInt(bytes, value);
  return bytes;
}

// The largest resident memory the process has had, from /proc, in kilobytes.
long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST_F(BadLevels, MissingLevelOneShowsTheHintAndEscapeEnds) {
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "the hint"));
  ExpectEndAfter(Key(keys::kEscape), 0);
}

// Something put in place of maps/1.map, by name.
struct MadeLevel {
  const char* name;
  std::function<void(const fs::path& map)> make;
};

void PrintTo(const MadeLevel& level, std::ostream* out) { *out << level.name; }

std::string NameOf(const testing::TestParamInfo<MadeLevel>& info) { return info.param.name; }

// Things in place of maps/1.map that are no level file. None may block the game or feed
// it for ever: each is a file that cannot be opened, so the game shows the hint naming
// the missing level and goes on until Escape.
class NoLevelFiles : public WindowTest, public testing::WithParamInterface<MadeLevel> {};

TEST_P(NoLevelFiles, ShowTheHintWithoutBlockingAndEscapeEnds) {
  GetParam().make(MapPath(1));
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "the hint"));
  ExpectStillRunning("the start");
  ExpectEndAfter(Key(keys::kEscape), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoLevelFiles,
    testing::Values(
        MadeLevel{"Folder", [](const fs::path& map) { fs::create_directory(map); }},
        MadeLevel{"PipeWithoutWriter", [](const fs::path& map) { ASSERT_EQ(mkfifo(map.c_str(), 0600), 0); }},
        MadeLevel{"LinkLoop", [](const fs::path& map) { fs::create_symlink(map, map); }},
        MadeLevel{"LinkToDevZero", [](const fs::path& map) { fs::create_symlink("/dev/zero", map); }},
        MadeLevel{"LinkToDevUrandom", [](const fs::path& map) { fs::create_symlink("/dev/urandom", map); }},
        MadeLevel{"MapsIsAFile",
                    [](const fs::path& map) {
                      fs::remove(map.parent_path());
                      std::ofstream(map.parent_path()) << "not a folder";
                    }}),
    NameOf);

TEST_F(BadLevels, EmptyFileEndsWithTheStreamError) {
  AddLevelBytes(1, {});
  StartProgram(Programs().game, {});
  const std::optional<Ending> ending = Game()->WaitForEnd(Millis{20'000});
  ASSERT_TRUE(ending.has_value()) << "the game did not end";
  EXPECT_TRUE(ending->Exited());
  EXPECT_EQ(ending->status, 255);
  EXPECT_EQ(GameErrors(), "Error reading from stream");
}

TEST_F(BadLevels, LevelCutShortInsideACellEndsWithTheStreamError) {
  AddLevel(1, {"#####", "#@.>#", "#####"});
  test_support::Bytes cut = test_support::LevelFile({"#####", "#@.>#", "#####"});
  cut.resize(cut.size() - 2);  // the last cell keeps half its integer
  AddLevelBytes(2, cut);
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "level 1"));
  ExpectEndAfter(Key(keys::kRight), 255);
  EXPECT_EQ(GameErrors(), "Error reading from stream");
  EXPECT_EQ(GameOutput(), "");
}

// Files the game reads, in whole or in part, and plays on.
class OddLevels : public WindowTest, public testing::WithParamInterface<MadeLevel> {};

// A slide across a 256-cell board leaves the window long before it ends, and a picture
// cannot tell a slide off screen from rest: only the last action may start one.
TEST_P(OddLevels, ArePlayedAsTheGameReadsThem) {
  GetParam().make(MapPath(1));
  const std::vector<Action> actions = {WheelToward(), Key('R'), WheelAway(), Key(keys::kDown)};
  const std::vector<Expected> pictures = Expect(actions);
  StartGame();
  Play(actions, pictures);
  ExpectEndAfter(Key(keys::kEscape), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddLevels,
    testing::Values(
        // 256 x 256 claimed, half the cells there: the rest is floor and the exit is not live.
        MadeLevel{"HalfTheCellsOf256By256",
                 [](const fs::path& map) {
                   Bytes bytes = Header(256, 256);
                   for (int cell = 0; cell < 256 * 128; ++cell) AppendInt(bytes, cell % 7 == 0 ? 3 : cell % 11);
                   test_support::WriteBytes(map, bytes);
                 }},
        // Every cell a start: each becomes floor and the player ends on the last, (255, 255).
        MadeLevel{"StartCellsEverywhere",
                 [](const fs::path& map) {
                   Bytes bytes = Header(256, 256);
                   for (int cell = 0; cell < 256 * 256; ++cell) AppendInt(bytes, 8);
                   test_support::WriteBytes(map, bytes);
                 }},
        // Every integer -1: 255 x 255 cells of floor, no start, the player at (0, 0).
        MadeLevel{"AllValuesMinusOne", [](const fs::path& map) {
                   test_support::WriteBytes(map, Bytes(16 + 4 * 255 * 255, 0xFF));
                 }}),
    NameOf);

// A 4 GiB file, almost all of it a hole, behind a valid 256 x 256 header: the game reads
// the cells it needs and nothing more, so its memory stays that of the grid.
TEST_F(BadLevels, FourGibibyteFileReadsOnlyTheCells) {
  Bytes header = Header(256, 256);
  test_support::WriteBytes(MapPath(1), header);
  ASSERT_EQ(truncate(MapPath(1).c_str(), 4LL << 30), 0);
  const std::vector<Action> actions = {Key('R'), Key(keys::kDown)};
  const std::vector<Expected> pictures = Expect(actions);
  StartGame();
  Play(actions, pictures);
  const long peak_kb = PeakResidentKb(Game()->Pid());
  std::cout << "the game's peak resident memory: " << peak_kb << " kB\n";
  EXPECT_LT(peak_kb, 512 * 1024) << "far more than the grid and the window need";
  ExpectEndAfter(Key(keys::kEscape), 0);
}

TEST_F(BadLevels, LevelFileDeletedDuringPlayThenRestartShowsTheHint) {
  // The start in the corner: after the failed reload the player stays there, where a game
  // that never had a level keeps it too.
  AddLevel(1, {"@.r", "R.>"});
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  ASSERT_TRUE(Shows(pictures[0], "level 1"));
  fs::remove(MapPath(1));
  // What the game must show now: the same game with no level 1 at all, restarted once.
  const std::vector<Expected> missing = Expect({Key('R')});
  Perform(Key('R'));
  ASSERT_TRUE(Shows(missing[1], "the hint after R"));
  for (int arrow : {keys::kLeft, keys::kRight, keys::kUp, keys::kDown}) Perform(Key(arrow));
  ExpectStillRunning("arrows on a board that is gone");
  ExpectEndAfter(Key(keys::kEscape), 0);
}

TEST_F(BadLevels, LevelTwoReplacedByAFolderEndsInTheCongratulationScreen) {
  AddLevel(1, {"#####", "#@.>#", "#####"});
  AddLevel(2, {"#####", "#>.@#", "#####"});
  StartGame();
  fs::remove(MapPath(2));
  fs::create_directory(MapPath(2));
  const std::vector<Action> actions = {Key(keys::kRight)};
  const std::vector<Expected> pictures = Expect(actions);
  Play(actions, pictures);
  ExpectStillRunning("the congratulation screen");
  ExpectEndAfter(Letter('q'), 0);
}

}  // namespace
}  // namespace e2e
