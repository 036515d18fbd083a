// check: what passes, what fails and how the failure is put to the designer, for single
// levels and for a folder of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "measure/checker.h"
#include "source_text.h"
#include "support/level_picture.h"

namespace {

using levels::LevelReport;

// The pot-and-target level whose one shortest solution is LD.
const std::vector<std::string> kPotLevel = {"#######", "#.r.R@#", "#>#####", "#######"};

LevelReport Check(const std::vector<std::string>& rows, const std::string& headers) {
  return levels::CheckSource(levels_test::Source(rows, headers), {});
}

// Whether some problem of the report holds every one of the fragments.
bool HasProblem(const LevelReport& report, std::initializer_list<const char*> fragments) {
  // The fragments must all stand in the same problem; a report that spreads them over two problems
  // does not match. An empty list matches as soon as there is one problem.
  for (const std::string& problem : report.problems) {
    bool all = true;
    for (const char* fragment : fragments) all = all && problem.find(fragment) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::string Problems(const LevelReport& report) {
  std::string text;
  for (const std::string& problem : report.problems) text += problem + "\n";
  return text;
}

// The three states are the start, the left end after L with red in hand and the target painted,
// and the right end again after a further R, still red and painted. D finishes from the left end,
// so none of them is a trap.
TEST(Check, AGoodLevelPassesWithItsFigures) {
  const LevelReport report = Check(kPotLevel, "par: 2\nsolution: LD\n");
  EXPECT_TRUE(report.Good()) << Problems(report);
  EXPECT_EQ(report.par, 2);
  EXPECT_EQ(report.states, 3u);
  EXPECT_EQ(report.traps, 0u);
  EXPECT_EQ(report.title, "test level");
}

TEST(Check, RecordedSolutionsAndParsThatAreWrong) {
  const struct {
    const char* what;
    std::string headers;
    std::initializer_list<const char*> fragments;
  } cases[] = {
      {"longer than the optimum", "par: 2\nsolution: LRLD\n",
       {"test.lvl:3:1", "takes 4 moves, but the fewest are 2", "LD"}},
      {"par not the optimum", "par: 3\nsolution: LD\n", {"par is 3, but the fewest moves are 2"}},
      {"a refused move", "par: 2\nsolution: ULD\n", {"move 1 (U) is refused"}},
      {"finished before the end", "par: 2\nsolution: LDR\n", {"finished at move 2 (D)", "goes on to move 3"}},
      {"never finished", "par: 2\nsolution: L\n", {"ends before the level is finished"}},
      {"no par", "solution: LD\n", {"missing header 'par:'"}},
      {"no solution", "par: 2\n", {"missing header 'solution:'", "LD"}},
  };
  for (const auto& bad : cases) {
    const LevelReport report = Check(kPotLevel, bad.headers);
    EXPECT_FALSE(report.Good()) << bad.what;
    EXPECT_TRUE(HasProblem(report, bad.fragments)) << bad.what << ":\n" << Problems(report);
  }
}

TEST(Check, UnsolvableLevelsAreExplainedInTheDesignersWords) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    const char* cause;
  } cases[] = {
      {"no pot of the colour", {"######", "#@.r>#", "######"}, "the red target at test.lvl:5:4 needs red paint, but the level has no red pot"},
      {"the pot is walled off", {"########", "#@.r>#R#", "########"}, "needs red paint, but no red pot can be reached"},
      {"the target is never crossed with its colour",
       {"#######", "#@...R#", "#B#####", "#r#####", "#>#####", "#######"},
       "the red target at test.lvl:7:2 is never crossed while carrying red"},
      {"the exit is out of reach once all is painted",
       {"#######", "###>###", "#R.@.r#", "#######"}, "the exit cannot be reached once every target is painted"},
      {"painting one target undoes the other",
       {"###########", "#@.R.b.r.B#", "#>#########", "###########"}, "never all of them at the same time"},
      {"no exit", {"#####", "#@..#", "#####"}, "the level has no exit"},
      {"the player cannot move", {"#####", "#@#>#", "#####"}, "no arrow key moves the player from the start at test.lvl:5:2"},
  };
  // In the undoing case a slide to the right crosses both targets with red and one to the left
  // crosses both with blue, so neither end has both painted. In the case before it, the slides
  // between the two ends never stop below the exit again.
  for (const auto& level : cases) {
    const LevelReport report = Check(level.rows, "par: 1\nsolution: R\n");
    EXPECT_TRUE(HasProblem(report, {"cannot be finished", level.cause})) << level.what << ":\n" << Problems(report);
  }
}

// The two size cases are one cell over the limit, 34 columns against 33 and 23 rows against 22, so
// a limit that slips by one shows up here.
TEST(Check, OpenBordersStartsAndSizesThatAreWrong) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::initializer_list<const char*> fragments;
  } cases[] = {
      {"open border", {"#####", "#@...", "#>###", "#####"}, {"test.lvl:5:5", "not closed", "after playing R"}},
      {"no start", {"#####", "#..>#", "#####"}, {"no start cell"}},
      {"too wide for the window", {std::string(34, '#'), "#@>" + std::string(30, '.') + "#", std::string(34, '#')},
       {"34 x 3 cells", "at most 33 x 22"}},
      {"too tall for the window", [] {
         // A shaft one cell wide whose start and exit are at its two ends, so that the D in the
         // headers does finish it and the height is what is left to complain about.
         std::vector<std::string> rows(23, "#.#");
         rows.front() = rows.back() = "###";
         rows[1] = "#@#";
         rows[21] = "#>#";
         return rows;
       }(),
       {"3 x 23 cells"}},
  };
  for (const auto& bad : cases) {
    const LevelReport report = Check(bad.rows, "par: 1\nsolution: D\n");
    EXPECT_TRUE(HasProblem(report, bad.fragments)) << bad.what << ":\n" << Problems(report);
  }
}

// The largest board that fits the window at the starting cell size, 33 x 22 cells (792 x 528
// pixels), passes.
TEST(Check, TheLargestBoardThatFitsTheWindowPasses) {
  // The board has no targets, so its exit is live from the start and a single R onto the
  // neighbouring cell finishes it.
  std::vector<std::string> rows(22, "#" + std::string(31, '.') + "#");
  rows.front() = rows.back() = std::string(33, '#');
  rows[1] = "#@>" + std::string(29, '.') + "#";
  const LevelReport report = Check(rows, "par: 1\nsolution: R\n");
  EXPECT_TRUE(report.Good()) << Problems(report);
}

// The four deflectors form a ring through the start, so both R and L circle it without stopping.
// The report still holds one note, and the level passes because D and then L along the bottom row
// reach the exit in 2.
TEST(Check, ADeadMoveIsANoteNotAFault) {
  const LevelReport report =
      Check({"########", "#../@.\\#", "#......#", "#..\\../#", "#>.....#", "########"}, "par: 2\nsolution: DL\n");
  EXPECT_TRUE(report.Good()) << Problems(report);
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("round a loop for ever"), std::string::npos) << report.notes[0];
}

class LevelFolderCheck : public testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before CheckAll reads the folder.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_.Root() / name) << text;
  }
  levels::SetReport CheckAll() const { return levels::CheckFolder(folder_.Root().string(), {}); }

  // The title is what tells otherwise equal levels apart, which lets a test see the order in which
  // they were reported.
  static std::string Good(const char* title) {
    return std::string("title: ") + title + "\npar: 2\nsolution: LD\n" + levels_test::Text(kPotLevel);
  }

  test_support::LevelFolder folder_;
};

// Sorted by name, 02.lvl would come before 1.lvl; the expected titles hold only when the names are
// compared as numbers. The text file must be passed over without a problem, or the set would not
// be good.
TEST_F(LevelFolderCheck, ChecksEveryLevelInNumberOrder) {
  Write("02.lvl", Good("second"));
  Write("1.lvl", Good("first"));
  Write("03.LVL", Good("third"));  // the ending in any case
  Write("notes.txt", "not a level");
  const levels::SetReport set = CheckAll();
  EXPECT_TRUE(set.Good());
  ASSERT_EQ(set.levels.size(), 3u);
  EXPECT_EQ(set.levels[0].title, "first");
  EXPECT_EQ(set.levels[1].title, "second");
  EXPECT_EQ(set.levels[2].title, "third");
}

// One folder holds every fault at once: level 1 twice, no level 2, a name without a number and a
// level with an unknown cell. Problems of the numbering are looked for in the set, those of a
// level's text in its own report.
TEST_F(LevelFolderCheck, NamesGapsDoublesAndStrangersInTheNumbering) {
  Write("01.lvl", Good("one"));
  Write("1.lvl", Good("one again"));
  Write("03.lvl", Good("three"));
  Write("start.lvl", Good("no number"));
  Write("04.lvl", "title: broken\n#@x#\n");
  const levels::SetReport set = CheckAll();
  EXPECT_FALSE(set.Good());
  const std::string all = [&set] {
    std::string text;
    for (const std::string& problem : set.problems) text += problem + "\n";
    return text;
  }();
  EXPECT_NE(all.find("a second source for level 1"), std::string::npos) << all;
  EXPECT_NE(all.find("level 2 is missing, so the game ends after level 1 and never shows level 3"), std::string::npos) << all;
  // Past the gap the numbering counts on from level 3: no level after it is missing.
  EXPECT_EQ(all.find("is missing"), all.rfind("is missing")) << all;
  EXPECT_NE(all.find("start.lvl: the name must be the level number"), std::string::npos) << all;
  // Calling back() on an empty vector is undefined, so the test must stop here if no report came
  // back. The last report is expected to be that of 04.lvl, the highest number.
  ASSERT_FALSE(set.levels.empty());
  EXPECT_TRUE(HasProblem(set.levels.back(), {"04.lvl:2:3", "unknown cell 'x'"})) << Problems(set.levels.back());
}

}  // namespace
