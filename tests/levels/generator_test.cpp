// The level generator: its edits keep the designer's counts, the same options give the same
// level whatever the threads, a stop keeps the best so far, its constraints hold, its levels
// pass check and play through in the game, and bad options are refused with a clear word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "board/game_map_load.h"
#include "measure/checker.h"
#include "generate/generator.h"
#include "generate/layout.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "shell/globals.h"
#include "search/slide.h"
#include "support/game_run.h"
#include "support/level_picture.h"
#include "commands/tool_cli.h"

namespace {

using levels::kExitGood;
using levels::kExitUsage;

class Generate : public testing::Test {
 protected:
  // Runs the tool; the exit status, with what it said kept in out_ and err_.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), "generate");
    return levels::RunLevelTool(args, out_, err_);
  }
  std::string Path(const std::string& name) const { return (folder_.Root() / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream file(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  test_support::LevelFolder folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// A small board and a short budget, so that each run takes a moment even in the sanitizer build.
const std::vector<std::string> kSmallSearch = {"--size", "7x6", "--colours", "2", "--targets", "3", "--deflectors", "1",
                                               "--par", "4..40", "--evaluations", "400", "--seed", "11"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Counts of every cell character of a source's board.
std::map<char, int> CellCounts(const levels::LevelSource& source) {
  std::map<char, int> counts;
  for (const std::string& row : source.rows) {
    for (char cell : row) ++counts[cell];
  }
  return counts;
}

// Thousands of random edits: the ring of walls stays whole and every piece stays on the board,
// however the walls come and go.
TEST(Layout, EditsKeepTheRingAndTheCountsOfPieces) {
  const levels::LayoutShape shape{9, 7, 3, 5, 2};
  levels::SearchRandom random(42);
  levels::Layout layout = levels::Layout::Random(shape, random);
  const auto pieces = [](const levels::LevelSource& source) {
    std::map<char, int> counts = CellCounts(source);
    std::map<char, int> targets;
    for (char colour : {'r', 'b', 'g'}) targets[colour] = counts[colour];
    return std::tuple(counts['@'], counts['>'], counts['R'], counts['B'], counts['G'], counts['Y'],
                      counts['/'] + counts['\\'], counts['r'] + counts['b'] + counts['g'] + counts['y'], targets);
  };
  for (int edit = 0; edit < 5000; ++edit) {
    layout.Edit(random);
    const levels::LevelSource source = layout.Source("t");
    ASSERT_EQ(source.Rows(), 9);
    ASSERT_EQ(source.Columns(), 11);
    ASSERT_EQ(source.rows.front(), std::string(11, '#'));
    ASSERT_EQ(source.rows.back(), std::string(11, '#'));
    for (const std::string& row : source.rows) ASSERT_TRUE(row.front() == '#' && row.back() == '#') << row;
    const auto [starts, exits, red, blue, green, yellow, deflectors, targets, by_colour] = pieces(source);
    ASSERT_EQ(std::tuple(starts, exits, red, blue, green, yellow, deflectors, targets), std::tuple(1, 1, 1, 1, 1, 0, 2, 5));
    for (const auto& [colour, count] : by_colour) ASSERT_GE(count, 1) << "no target left of colour " << colour;
  }
}

TEST_F(Generate, TheSameOptionsGiveTheSameLevelWhateverTheThreads) {
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "1", "--out", Path("one.lvl")})), kExitGood) << err_.str();
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "2", "--out", Path("two.lvl")})), kExitGood) << err_.str();
  EXPECT_EQ(Read("one.lvl"), Read("two.lvl"));
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "2", "--seed", "12", "--out", Path("other.lvl")})), kExitGood);
  EXPECT_NE(Read("one.lvl"), Read("other.lvl")) << "the seed makes no difference";
}

// The written level is a source like any other: check finds it closed, solvable and at its
// par, inside the range asked for, with the pieces asked for.
TEST_F(Generate, WritesLevelsThatCheckPassesInsideTheConstraints) {
  ASSERT_EQ(Run(With(kSmallSearch, {"--par", "6..9", "--count", "2", "--out", Path("set")})), kExitGood) << err_.str();
  for (const char* name : {"set/generated-11-1.lvl", "set/generated-11-2.lvl"}) {
    const std::string text = Read(name);
    EXPECT_EQ(text.rfind("; rating ", 0), 0U) << text;
    const levels::LevelSource source = levels::ParseSource(text, name);
    const levels::LevelReport report = levels::CheckSource(source, {});
    EXPECT_TRUE(report.Good()) << text << (report.problems.empty() ? "" : report.problems.front());
    ASSERT_TRUE(source.par.has_value());
    EXPECT_GE(*source.par, 6);
    EXPECT_LE(*source.par, 9);
    std::map<char, int> counts = CellCounts(source);
    EXPECT_EQ(counts['R'] + counts['B'], 2) << text;
    EXPECT_EQ(counts['r'] + counts['b'], 3) << text;
    EXPECT_EQ(counts['/'] + counts['\\'], 1) << text;
  }
  EXPECT_EQ(levels::ReadSourceFile(Path("set/generated-11-2.lvl")).title, "Generated 11-2");
}

// With traps ruled out, every rest state the player can reach still leads to the exit, on
// levels from several seeds.
TEST_F(Generate, NoTrapsMeansNoReachableTrap) {
  for (const char* seed : {"1", "2", "3"}) {
    ASSERT_EQ(Run(With(kSmallSearch, {"--traps", "none", "--seed", seed, "--out", Path("gentle.lvl")})), kExitGood)
        << err_.str();
    const levels::Exploration found = levels::Explore(levels::LoadSource(levels::ReadSourceFile(Path("gentle.lvl"))), {});
    ASSERT_EQ(found.status, levels::SolveStatus::kSolved);
    EXPECT_TRUE(found.traps_known);
    EXPECT_EQ(found.traps, 0U) << Read("gentle.lvl");
  }
}

// Built into a level file and played in the real game loop, headless, the recorded solution
// enters the exit and the game goes on to its congratulation screen.
TEST_F(Generate, AGeneratedLevelPlaysToTheExitInTheGame) {
  ASSERT_EQ(Run(kSmallSearch), kExitGood) << err_.str();
  const levels::LevelSource source = levels::ParseSource(out_.str(), "generated.lvl");
  ASSERT_TRUE(source.solution.has_value());
  test_support::GameRun run;
  ASSERT_EQ(levels::WriteMapFile(folder_.MapPath(1).string(), levels::MapFileBytes(source)), std::nullopt);
  levels::LoadedBoard board = levels::LoadSource(source);
  std::uint8_t all_painted = board::CheckPaint(board.map);
  levels::Slider slider(board.map);
  int frame = 0;
  for (char letter : *source.solution) {
    const levels::Move move = *levels::MoveOf(letter);
    run.Script().Press(frame, player::ArrowOf(move).key, platform::headless::Phase::kUpdate);
    frame += slider.Slide(board.player, board.map, all_painted, move).frames + 1;
  }
  run.Script().Type(frame + 1, 'x');
  run.Script().frame_limit = frame + 100;
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(GameMap->NR, 2) << "the level was not finished";
  EXPECT_EQ(Player->Moves, source.solution->size());
}

// A stop in the middle of a long search (Ctrl-C sets the same flag) ends it at once, and the
// best level found so far still comes back, inside the constraints. The progress report
// carries that level's source as soon as there is one, for a caller that cannot wait for
// the search to end.
TEST(GenerateLevel, AStopEndsTheSearchWithTheBestSoFar) {
  levels::GeneratorOptions options;
  options.shape = {7, 6, 2, 3, 1};
  options.par_min = 4;
  options.par_max = 40;
  options.seconds = 3600;
  options.jobs = 2;
  std::atomic<bool> stop{false};
  int reports = 0;
  std::string reported;
  const std::optional<levels::GeneratedLevel> level =
      levels::GenerateLevel(options, 1, stop, [&](const levels::SearchProgress& progress) {
        ++reports;
        EXPECT_GT(progress.seconds_left, 3000);
        EXPECT_EQ(progress.best_rating.has_value(), !progress.best_source.empty());
        if (progress.best_rating) {
          reported = progress.best_source;
          stop = true;
        }
      });
  ASSERT_TRUE(level.has_value());
  const levels::LevelSource best_so_far = levels::ParseSource(reported, "reported.lvl");
  EXPECT_TRUE(levels::CheckSource(best_so_far, {}).Good());
  ASSERT_TRUE(best_so_far.par.has_value());
  EXPECT_GE(*best_so_far.par, 4);
  EXPECT_LE(*best_so_far.par, 40);
  EXPECT_EQ(best_so_far.title, level->source.title);
  EXPECT_GE(reports, 1);
  EXPECT_TRUE(levels::CheckSource(level->source, {}).Good());
  EXPECT_GE(level->difficulty.par, 4);
  EXPECT_LE(level->difficulty.par, 40);
}

TEST_F(Generate, BadOptionsEndWithStatusTwoAndSayWhat) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--size", "12"}, "--size needs the interior's columns and rows, from 3x3 to 31x20, not '12'"},
      {{"--size", "2x10"}, "--size needs the interior's columns and rows"},
      {{"--size", "32x10"}, "--size needs the interior's columns and rows"},
      {{"--colours", "5"}, "--colours needs a number from 1 to 4, not '5'"},
      {{"--colours", "3", "--targets", "2"}, "--targets 2 is fewer than --colours 3; every colour needs a target"},
      {{"--size", "3x3", "--deflectors", "3"}, "need at least 22 cells; --size gives 9"},
      {{"--par", "20"}, "--par needs MIN..MAX"},
      {{"--par", "0..5"}, "--par needs MIN..MAX"},
      {{"--par", "30..20"}, "--par 30..20 is empty"},
      {{"--traps", "few"}, "--traps is none or any, not 'few'"},
      {{"--seed", "-1"}, "--seed needs a number"},
      {{"--seconds", "0"}, "--seconds needs a number"},
      {{"--evaluations", "0"}, "--evaluations needs a number"},
      {{"--seconds", "5", "--evaluations", "100"}, "give --seconds or --evaluations, not both"},
      {{"--jobs", "0"}, "--jobs needs a number from 1 to 256"},
      {{"--count", "3"}, "--count above 1 needs --out FOLDER"},
      {{"--count", "0"}, "--count needs a number from 1 to 1000"},
      {{"--colour", "2"}, "unknown option --colour for generate"},
      {{"levels.lvl"}, "generate takes no file names"},
      {{"--out"}, "--out needs a value"},
  };
  for (const auto& bad : cases) {
    EXPECT_EQ(Run(bad.args), kExitUsage) << bad.message;
    EXPECT_NE(err_.str().find(bad.message), std::string::npos) << err_.str();
  }
}

}  // namespace
