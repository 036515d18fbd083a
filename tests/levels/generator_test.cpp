// The level generator: its edits keep the designer's counts, the same options give the same
// level whatever the threads and a time limit the budget never reaches, a stop keeps the best
// so far, a budget is spent exactly, its constraints hold, every wall it leaves is needed, its
// levels pass check and play through in the game, and bad options are refused with a clear word.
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
#include "format/level_set.h"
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
// however the walls come and go. On the crowded boards, every cell or nearly every one holds a
// piece, so a piece that landed on another would be lost from the fresh layout at once.
TEST(Layout, EditsKeepTheRingAndTheCountsOfPieces) {
  const struct {
    levels::LayoutShape shape;
    std::uint64_t seed;
  } cases[] = {
      {{9, 7, 3, 5, 2}, 42},
      {{3, 3, 2, 3, 2}, 7},  // nine pieces on nine cells
      {{4, 3, 4, 4, 2}, 8},  // twelve on twelve
      {{3, 4, 2, 2, 3}, 9},  // nine on twelve
  };
  for (const auto& [shape, seed] : cases) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    levels::SearchRandom random(seed);
    levels::Layout layout = levels::Layout::Random(shape, random);
    const auto pieces = [](const levels::LevelSource& source) {
      std::map<char, int> counts = CellCounts(source);
      std::map<char, int> targets;
      for (char colour : {'r', 'b', 'g', 'y'}) targets[colour] = counts[colour];
      return std::tuple(counts['@'], counts['>'], std::vector<int>{counts['R'], counts['B'], counts['G'], counts['Y']},
                        counts['/'] + counts['\\'], counts['r'] + counts['b'] + counts['g'] + counts['y'], targets);
    };
    std::vector<int> pots(4, 0);
    std::fill_n(pots.begin(), shape.colours, 1);
    for (int edit = 0; edit <= 5000; ++edit) {
      const levels::LevelSource source = layout.Source("t");
      ASSERT_EQ(source.Rows(), shape.height + 2);
      ASSERT_EQ(source.Columns(), shape.width + 2);
      const std::string ring(static_cast<std::size_t>(shape.width + 2), '#');
      ASSERT_EQ(source.rows.front(), ring);
      ASSERT_EQ(source.rows.back(), ring);
      for (const std::string& row : source.rows) ASSERT_TRUE(row.front() == '#' && row.back() == '#') << row;
      const auto [starts, exits, pots_by_colour, deflectors, targets, by_colour] = pieces(source);
      ASSERT_EQ(std::tuple(starts, exits, pots_by_colour, deflectors, targets),
                std::tuple(1, 1, pots, shape.deflectors, shape.targets))
          << "after " << edit << " edits";
      for (int colour = 0; colour < shape.colours; ++colour) {
        const char target = "rbgy"[colour];
        ASSERT_GE(by_colour.at(target), 1) << "no target left of colour " << target;
      }
      layout.Edit(random);
    }
  }
}

TEST_F(Generate, TheSameOptionsGiveTheSameLevelWhateverTheThreads) {
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "1", "--out", Path("one.lvl")})), kExitGood) << err_.str();
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "2", "--out", Path("two.lvl")})), kExitGood) << err_.str();
  EXPECT_EQ(Read("one.lvl"), Read("two.lvl"));
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "2", "--seed", "12", "--out", Path("other.lvl")})), kExitGood);
  EXPECT_NE(Read("one.lvl"), Read("other.lvl")) << "the seed makes no difference";
}

// Beside a budget of evaluations, --seconds is only a limit: one the budget never reaches
// leaves the level byte for byte as the budget alone writes it, so the clock cannot show in
// it; one reached first ends the search with the best level so far, and says so.
TEST_F(Generate, SecondsBesideEvaluationsAreOnlyALimit) {
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "1"})), kExitGood) << err_.str();
  const std::string budget_alone = out_.str();
  ASSERT_EQ(Run(With(kSmallSearch, {"--jobs", "2", "--seconds", "100000"})), kExitGood) << err_.str();
  EXPECT_EQ(out_.str(), budget_alone);
  EXPECT_EQ(err_.str(), "");
  ASSERT_EQ(Run(With(kSmallSearch, {"--evaluations", "1000000000", "--seconds", "0.5"})), kExitGood) << err_.str();
  EXPECT_NE(err_.str().find("Generated 11-1: --seconds ended the search after "), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find(" of 1000000000 evaluations; the same options may give another level"), std::string::npos)
      << err_.str();
  const levels::LevelSource cut = levels::ParseSource(out_.str(), "cut.lvl");
  EXPECT_TRUE(levels::CheckSource(cut, {}).Good()) << out_.str();
}

// The written level is a source like any other: check finds it closed, solvable and at its
// par, inside the range asked for, with the pieces asked for. A range above the par that
// random layouts have is reached too: the search walks up to it. The two levels of a run
// are two different levels.
TEST_F(Generate, WritesLevelsThatCheckPassesInsideTheConstraints) {
  for (const auto& [range, par_min, par_max] : {std::tuple("6..9", 6, 9), std::tuple("30..40", 30, 40)}) {
    SCOPED_TRACE(range);
    const std::string set = std::string("set") + range;
    ASSERT_EQ(Run(With(kSmallSearch, {"--par", range, "--count", "2", "--out", Path(set)})), kExitGood) << err_.str();
    std::vector<std::vector<std::string>> boards;
    for (const char* level : {"/01.lvl", "/02.lvl"}) {
      const std::string name = set + level;
      const std::string text = Read(name);
      EXPECT_EQ(text.rfind("; rating ", 0), 0U) << text;
      const levels::LevelSource source = levels::ParseSource(text, name);
      const levels::LevelReport report = levels::CheckSource(source, {});
      EXPECT_TRUE(report.Good()) << text << (report.problems.empty() ? "" : report.problems.front());
      ASSERT_TRUE(source.par.has_value());
      EXPECT_GE(*source.par, par_min);
      EXPECT_LE(*source.par, par_max);
      std::map<char, int> counts = CellCounts(source);
      EXPECT_EQ(counts['R'] + counts['B'], 2) << text;
      EXPECT_EQ(counts['r'] + counts['b'], 3) << text;
      EXPECT_EQ(counts['/'] + counts['\\'], 1) << text;
      boards.push_back(source.rows);
    }
    EXPECT_NE(boards.front(), boards.back()) << "the run wrote the same level twice";
    EXPECT_EQ(levels::ReadSourceFile(Path(set + "/02.lvl")).title, "Generated 11-2");
  }
}

// Levels written into a folder are named as pack reads a folder: eleven rising levels are
// 01.lvl to 11.lvl, which the folder and a shell's sorted *.lvl alike pack in the order they
// were searched. A folder that already holds numbered sources is refused before a search,
// so that no old level is mixed in or written over.
TEST_F(Generate, LevelsInAFolderPackInTheOrderTheyWereSearched) {
  const std::vector<std::string> rising = {"--size", "7x6", "--colours", "2", "--targets", "3", "--deflectors", "1",
                                           "--par", "4..36", "--evaluations", "800", "--seed", "11", "--count", "11",
                                           "--rising", "--out", Path("rising")};
  ASSERT_EQ(Run(rising), kExitGood) << err_.str();
  std::vector<std::string> sorted;
  for (const auto& entry : std::filesystem::directory_iterator(Path("rising"))) sorted.push_back(entry.path().string());
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted.size(), 11u);
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(levels::RunLevelTool({"pack", Path("rising"), "-o", Path("folder.set")}, out, err), kExitGood) << err.str();
  std::vector<std::string> by_glob = {"pack", "-o", Path("glob.set")};
  by_glob.insert(by_glob.end(), sorted.begin(), sorted.end());
  ASSERT_EQ(levels::RunLevelTool(by_glob, out, err), kExitGood) << err.str();
  EXPECT_EQ(Read("glob.set"), Read("folder.set"));
  const levels::LevelSet set = levels::ParseSet(Read("folder.set"), "folder.set");
  ASSERT_EQ(set.levels.size(), 11u);
  for (std::size_t i = 0; i < set.levels.size(); ++i) {
    EXPECT_EQ(set.levels[i].title, "Generated 11-" + std::to_string(i + 1));
  }

  const std::string first = Read("rising/01.lvl");
  EXPECT_EQ(Run(With(rising, {"--seed", "12"})), levels::kExitLevelFails);
  EXPECT_EQ(err_.str(), "plimsaw-levels: " + Path("rising/01.lvl") +
                            " is there; generate into a folder without numbered level sources, so that pack takes "
                            "only the new levels, in their order\n");
  EXPECT_EQ(Read("rising/01.lvl"), first);
}

// With traps ruled out, no level written has a rest state the player can reach from which
// the exit cannot be reached any more: on levels from several seeds, and on a board crowded
// with deflectors and a short range, where allowing traps writes a level that has them and
// ruling them out writes none at all rather than one with traps.
TEST_F(Generate, NoTrapsMeansNoReachableTrap) {
  const std::vector<std::string> deflected =
      With(kSmallSearch, {"--deflectors", "8", "--par", "4..6", "--evaluations", "200", "--seed", "5"});
  const struct {
    std::vector<std::string> args;
    const char* traps;
    bool trapped;  // the level must have traps; otherwise none, if a level is written at all
  } cases[] = {
      {With(kSmallSearch, {"--seed", "1"}), "none", false},
      {With(kSmallSearch, {"--seed", "2"}), "none", false},
      {With(kSmallSearch, {"--seed", "3"}), "none", false},
      {deflected, "any", true},
      {deflected, "none", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " --traps " + c.traps);
    const std::string name = std::string("level-") + c.traps + ".lvl";
    const std::string path = Path(name);
    const int status = Run(With(c.args, {"--traps", c.traps, "--out", path}));
    if (!c.trapped && status == levels::kExitLevelFails) {
      EXPECT_NE(err_.str().find("no level inside the constraints"), std::string::npos) << err_.str();
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    ASSERT_EQ(status, kExitGood) << err_.str();
    const levels::Exploration found = levels::Explore(levels::LoadSource(levels::ReadSourceFile(path)), {});
    ASSERT_EQ(found.status, levels::SolveStatus::kSolved);
    EXPECT_TRUE(found.traps_known);
    EXPECT_EQ(found.traps > 0, c.trapped) << found.traps << " traps in\n" << Read(name);
    std::filesystem::remove(path);
  }
}

// Every measure of a level, to compare two.
auto Measures(const levels::Difficulty& d) {
  return std::tuple(d.par, d.slid, d.states, d.traps, d.trap_exposure, d.first_trap, d.detours, d.colour_changes,
                    d.solutions, d.solutions_capped, d.first_good, d.rating);
}

// Every wall left in a written level is needed: without any one of them the level is no
// longer one the search keeps (endless or unsolvable), or its measures change.
TEST_F(Generate, EveryWallLeftIsNeeded) {
  ASSERT_EQ(Run(kSmallSearch), kExitGood) << err_.str();
  const levels::LevelSource level = levels::ParseSource(out_.str(), "generated.lvl");
  const levels::Exploration found = levels::Explore(levels::LoadSource(level), {});
  ASSERT_TRUE(found.difficulty.has_value());
  int walls = 0;
  for (std::size_t y = 1; y + 1 < level.rows.size(); ++y) {
    for (std::size_t x = 1; x + 1 < level.rows[y].size(); ++x) {
      if (level.rows[y][x] != '#') continue;
      ++walls;
      levels::LevelSource cleared = level;
      cleared.rows[y][x] = '.';
      const levels::Exploration without = levels::Explore(levels::LoadSource(cleared), {});
      const bool kept = without.status == levels::SolveStatus::kSolved && !without.leak && !without.endless &&
                        without.difficulty && Measures(*without.difficulty) == Measures(*found.difficulty);
      EXPECT_FALSE(kept) << "the wall at column " << x << ", row " << y << " is not needed in\n" << out_.str();
    }
  }
  EXPECT_GT(walls, 0) << out_.str();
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

// A budget of evaluations is spent to the last one and no further, over chains that each
// start from a layout of their own: eight evaluations, one a chain, explore eight fresh
// layouts, not the first chain's layout eight times over.
TEST(GenerateLevel, ABudgetOfEvaluationsIsSpentExactlyOnChainsOfTheirOwn) {
  levels::GeneratorOptions options;
  options.shape = {5, 4, 1, 1, 0};
  options.par_min = 1;
  options.par_max = levels::kMaxPar;
  options.seed = 3;
  const std::atomic<bool> stop{false};
  std::map<std::uint64_t, std::uint64_t> states;
  for (const std::uint64_t budget : {1, 8, 20}) {
    options.evaluations = budget;
    const std::optional<levels::GeneratedLevel> level = levels::GenerateLevel(options, 1, stop);
    ASSERT_TRUE(level.has_value()) << budget;
    EXPECT_EQ(level->evaluations, budget);
    states[budget] = level->states_explored;
  }
  EXPECT_NE(states[8], 8 * states[1]) << "eight chains explored one layout";
}

TEST_F(Generate, BadOptionsEndWithStatusTwoAndSayWhat) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--size", "12"}, "--size needs the interior's columns and rows, from 3x3 to 31x20, not '12'"},
      {{"--size", "2x10", "--count", "2"}, "--size needs the interior's columns and rows"},
      {{"--size", "32x10", "--count", "2"}, "--size needs the interior's columns and rows"},
      {{"--colours", "5"}, "--colours needs a number from 1 to 4, not '5'"},
      {{"--colours", "3", "--targets", "2"}, "--targets 2 is fewer than --colours 3; every colour needs a target"},
      {{"--size", "3x3", "--deflectors", "3"}, "need at least 22 cells; --size gives 9"},
      {{"--par", "20"}, "--par needs MIN..MAX"},
      {{"--par", "0..5", "--count", "2"}, "--par needs MIN..MAX"},
      {{"--par", "30..20"}, "--par 30..20 is empty"},
      {{"--traps", "few"}, "--traps is none or any, not 'few'"},
      {{"--seed", "-1"}, "--seed needs a number"},
      {{"--seconds", "0"}, "--seconds needs a number"},
      {{"--evaluations", "0"}, "--evaluations needs a number"},
      {{"--jobs", "0", "--count", "2"}, "--jobs needs a number from 1 to 256"},
      {{"--count", "3"}, "--count above 1 needs --out FOLDER"},
      {{"--count", "0"}, "--count needs a number from 1 to 255"},
      // One past each bound is refused, and each bound itself is taken: what ends the run then
      // is the option that conflicts after it (which also ends at once a run that took one past).
      {{"--count", "256"}, "--count needs a number from 1 to 255, not '256'"},
      {{"--jobs", "257", "--count", "2"}, "--jobs needs a number from 1 to 256, not '257'"},
      {{"--colours", "0", "--count", "2"}, "--colours needs a number from 1 to 4, not '0'"},
      {{"--size", "3x2", "--count", "2"}, "--size needs the interior's columns and rows"},
      {{"--size", "31x21", "--count", "2"}, "--size needs the interior's columns and rows"},
      {{"--par", "1..65536", "--count", "2"}, "--par needs MIN..MAX"},
      {{"--count", "255"}, "--count above 1 needs --out FOLDER"},
      {{"--jobs", "256", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--jobs", "1", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--colours", "4", "--targets", "3"}, "--targets 3 is fewer than --colours 4"},
      {{"--colours", "1", "--targets", "1", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--par", "1..1", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--par", "65535..65535", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--size", "31x20", "--count", "2"}, "--count above 1 needs --out FOLDER"},
      {{"--size", "3x3", "--colours", "1", "--targets", "1", "--deflectors", "0", "--count", "2"},
       "--count above 1 needs --out FOLDER"},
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
