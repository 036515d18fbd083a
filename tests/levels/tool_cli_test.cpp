// The command line of plimsaw-levels: exit statuses, messages, and the commands working on
// real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "format/level_source.h"
#include "source_text.h"
#include "support/level_picture.h"
#include "measure/difficulty_report.h"
#include "commands/tool_cli.h"

namespace {

using levels::kExitGood;
using levels::kExitLevelFails;
using levels::kExitUsage;

// Sliding left from the start passes the pot R before the target r, so the target is reached with
// red already taken. The counts expected in the tests below (2 moves, 5 cells slid, 3 rest states,
// rating 1.56) belong to this board and must change with it.
const std::string kGoodLevel = levels_test::Text({"title: Pot", "par: 2", "solution: LD", "#######", "#.r.R@#", "#>#####", "#######"});

// The words of the first line of text that starts with start, or nothing.
std::vector<std::string> RowWords(const std::string& text, const std::string& start) {
  // Splitting at blanks drops the padding that lines the columns up, so a test can compare the
  // cells alone. A title of several words would come back as several entries; the tests that use
  // this keep to one word.
  std::istringstream lines(text);
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(start, 0) != 0) continue;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    // Later lines may begin with the same file name, for instance to tell a problem, so only the
    // first match is taken.
    break;
  }
  return words;
}

// Runs the tool inside the test process, with string streams in place of standard output and
// standard error. Google Test makes a new fixture for each test, so no output is carried from one
// test to the next.
class ToolCli : public testing::Test {
 protected:
  // Both streams are emptied first, so they hold the output of the last command alone. A test must
  // look at them before it calls Run again.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return levels::RunLevelTool(args, out_, err_);
  }
  std::string Path(const std::string& name) const { return (folder_.Root() / name).string(); }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a command reads it. A file of the same name is overwritten. A folder within the name
  // has to be made beforehand, as a file stream creates none.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

  test_support::LevelFolder folder_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ToolCli, UsageMistakesEndWithStatusTwoAndSayWhat) {
  // Each of these must be refused from the words alone. No a.lvl is written here, and a file that
  // cannot be opened would end with the status for a failing level instead, so status two shows
  // that the arguments are checked first.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "usage:"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"solve"}, "solve takes 1 file name, not 0"},
      {{"build", "a.lvl"}, "build takes 2 file names, not 1"},
      {{"check"}, "check needs a folder or level sources"},
      {{"solve", "a.lvl", "--max-states", "many"}, "--max-states needs a number"},
      {{"solve", "a.lvl", "--max-seconds", "-1"}, "--max-seconds needs a number"},
      {{"render", "a.lvl", "a.png", "--tile-size", "65"}, "--tile-size needs a number from 2 to 64"},
      {{"solve", "a.lvl", "--fast", "1"}, "unknown option --fast"},
      {{"solve", "a.lvl", "--max-states"}, "--max-states needs a value"},
      {{"play", "--colour-marks", "a.lvl"}, "--colour-marks is render's alone"},
  };
  // The expected message also names the case when the status is wrong, so a failure can be traced
  // to its entry.
  for (const auto& usage : cases) {
    EXPECT_EQ(Run(usage.args), kExitUsage) << usage.message;
    EXPECT_NE(err_.str().find(usage.message), std::string::npos) << err_.str();
  }
}

TEST_F(ToolCli, HelpGoesToStandardOutput) {
  // Help that was asked for is a result, not a mistake: it ends with the good status and goes to
  // the output stream, while the usage text for an empty command line goes to the error stream.
  EXPECT_EQ(Run({"--help"}), kExitGood);
  EXPECT_NE(out_.str().find("exit status: 0 all good, 1 a level fails"), std::string::npos);
}

TEST_F(ToolCli, BuildThenShowGivesTheSourceBack) {
  Write("01.lvl", kGoodLevel);
  // An ASSERT, because show has nothing to read if the build failed; the error text is printed to
  // tell why.
  ASSERT_EQ(Run({"build", Path("01.lvl"), Path("1.map")}), kExitGood) << err_.str();
  ASSERT_EQ(Run({"show", Path("1.map")}), kExitGood) << err_.str();
  // The board comes back unchanged, but the title shown is the map's file name without its folder,
  // and no par or solution line is printed.
  EXPECT_EQ(out_.str(), levels_test::Text({"title: 1.map", "#######", "#.r.R@#", "#>#####", "#######"}));
}

TEST_F(ToolCli, FilesThatCannotBeUsedEndWithStatusOne) {
  Write("bad.lvl", "title: t\n#@?#\n");
  // Four bytes only, so the reader runs out of file while it still wants an integer. Binary mode
  // keeps the bytes as they are written.
  std::ofstream(Path("short.map"), std::ios::binary) << "PLMS";
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"solve", Path("missing.lvl")}, "missing.lvl: cannot open the file"},
      {{"build", Path("bad.lvl"), Path("bad.map")}, "bad.lvl:2:3: unknown cell '?'"},
      {{"show", Path("short.map")}, "the file ends inside an integer"},
      {{"show", Path("missing.map")}, "cannot open the file"},
      {{"play", Path("missing.map")}, "missing.map: cannot open the file"},
      {{"play", Path("short.map")}, "the file ends inside an integer"},
      // After "--" every word is a file name, even one that looks like an option.
      {{"play", "--", "--dash.lvl"}, "--dash.lvl: cannot open the file"},
      {{"solve", "--", "--max-states"}, "--max-states: cannot open the file"},
      // A name the system refuses to look up at all is told, not an abort.
      {{"check", std::string(5000, 'a')}, "File name too long"},
  };
  for (const auto& bad : cases) {
    // The command lines are well formed and only the files are at fault, hence the status of a
    // failing level and not the one for usage.
    EXPECT_EQ(Run(bad.args), kExitLevelFails) << bad.message;
    EXPECT_NE(err_.str().find(bad.message), std::string::npos) << err_.str();
  }
  // A build whose source does not parse must leave no map behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(Path("bad.map")));
}

// Names that end as levels do but are no regular files: each is refused before a byte is
// read, so a pipe without a writer cannot block the tool and a device cannot feed it for
// ever.
TEST_F(ToolCli, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
  // tool that opened the file before looking at its kind would hang this test instead of failing
  // it.
  ASSERT_EQ(mkfifo(Path("pipe.map").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(Path("pipe.lvl").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.lvl"));
  std::filesystem::create_directory(Path("folder.map"));
  // The links end in .map and .lvl but lead to devices that never run out of bytes. The kind that
  // counts is that of the link's target, so a check of the name or of the link itself would not
  // do.
  std::filesystem::create_symlink("/dev/zero", Path("zero.map"));
  std::filesystem::create_symlink("/dev/urandom", Path("random.lvl"));
  // A link to itself leads to no file whose kind could be told, so the lookup fails and the
  // message is that the file cannot be opened.
  std::filesystem::create_symlink(Path("loop.lvl"), Path("loop.lvl"));
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"solve", Path("pipe.map")}, "pipe.map: is not a regular file"},
      {{"show", Path("pipe.map")}, "pipe.map: is not a regular file"},
      {{"check", Path("pipe.lvl")}, "pipe.lvl: is not a regular file"},
      {{"build", Path("pipe.lvl"), Path("out.map")}, "pipe.lvl: is not a regular file"},
      {{"build", Path("folder.lvl"), Path("out.map")}, "folder.lvl: is a folder"},
      {{"show", Path("folder.map")}, "folder.map: is a folder"},
      {{"show", Path("zero.map")}, "zero.map: is not a regular file"},
      {{"solve", Path("random.lvl")}, "random.lvl: is not a regular file"},
      {{"solve", Path("loop.lvl")}, "loop.lvl: cannot open the file"},
      {{"play", Path("pipe.map")}, "pipe.map: is not a regular file"},
      {{"play", Path("folder.map")}, "folder.map: is a folder"},
      {{"play", Path("zero.map")}, "zero.map: is not a regular file"},
      {{"play", Path("pipe.lvl")}, "pipe.lvl: is not a regular file"},
  };
  for (const auto& bad : cases) {
    EXPECT_EQ(Run(bad.args), kExitLevelFails) << bad.message;
    // The commands do not all report in the same place: check writes its findings to standard
    // output when no JSON is asked for, the others to standard error. Joining both lets one table
    // cover them all.
    const std::string said = err_.str() + out_.str();
    EXPECT_NE(said.find(bad.message), std::string::npos) << said;
  }
}

// Sources far longer than any level are refused before they are read, so a huge sparse file
// cannot fill the memory; one just at the bound is read and parsed.
TEST_F(ToolCli, SourcesPastTheBoundAreRefusedUnread) {
  // The file has to exist before resize_file can lengthen it. The added bytes read as zeros, and a
  // file system with sparse files stores no data for them, so the terabyte costs no disk space.
  std::ofstream(Path("huge.lvl")).close();
  std::filesystem::resize_file(Path("huge.lvl"), std::uintmax_t{1} << 40);
  std::ofstream(Path("over.lvl")).close();
  // One byte past the bound is refused and the bound itself is accepted, which fixes the
  // comparison on both sides.
  std::filesystem::resize_file(Path("over.lvl"), levels::kMaxSourceBytes + 1);
  std::ofstream(Path("at_bound.lvl")).close();
  std::filesystem::resize_file(Path("at_bound.lvl"), levels::kMaxSourceBytes);
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"solve", Path("huge.lvl")}, "huge.lvl: holds more than 16 MB"},
      {{"check", Path("huge.lvl")}, "huge.lvl: holds more than 16 MB"},
      {{"play", Path("huge.lvl")}, "huge.lvl: holds more than 16 MB"},
      {{"build", Path("over.lvl"), Path("over.map")}, "over.lvl: holds more than 16 MB"},
      {{"solve", Path("at_bound.lvl")}, "at_bound.lvl:1:1: unknown cell 0x00"},
  };
  for (const auto& bad : cases) {
    EXPECT_EQ(Run(bad.args), kExitLevelFails) << bad.message;
    const std::string said = err_.str() + out_.str();
    EXPECT_NE(said.find(bad.message), std::string::npos) << said;
  }
}

TEST_F(ToolCli, SolveSaysTheFewestMovesOrWhyNot) {
  Write("good.lvl", kGoodLevel);
  // This board has a red target but no red pot, so no order of moves can finish it. That is told
  // apart from a search that merely ran into its limit.
  Write("stuck.lvl", levels_test::Text({"title: t", "######", "#@.r>#", "######"}));
  EXPECT_EQ(Run({"solve", Path("good.lvl")}), kExitGood);
  // L slides 4 cells and takes red, D 1 into the exit; the only move from the start.
  EXPECT_EQ(out_.str(),
            "fewest moves: 2\nsolution: LD\nrest states: 3, traps: 0.0%\nslid: 5 cells\n"
            "trap exposure: 0.0%, first trap: none\ndetours: 0, colour changes: 1\n"
            "shortest solutions: 1, good first moves: 1\nrating: 1.6 of 10\n");
  // The output of a solved level goes to standard output, but the reason for a failure goes to
  // standard error.
  EXPECT_EQ(Run({"solve", Path("stuck.lvl")}), kExitLevelFails);
  EXPECT_NE(err_.str().find("cannot be finished: the red target at"), std::string::npos) << err_.str();
  // The level needs three rest states, so a limit of one stops the search before it has an answer.
  // The level fails, and the message names the limit reached instead of calling the level
  // impossible.
  EXPECT_EQ(Run({"solve", Path("good.lvl"), "--max-states", "1"}), kExitLevelFails);
  EXPECT_NE(err_.str().find("gave up after 1 rest states"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("the difficulty is not measured"), std::string::npos) << err_.str();
  ASSERT_EQ(Run({"build", Path("good.lvl"), Path("1.map")}), kExitGood);
  // The same command takes a built map as well as a source, and must find the same moves in it.
  EXPECT_EQ(Run({"solve", Path("1.map")}), kExitGood);
  EXPECT_NE(out_.str().find("solution: LD"), std::string::npos);
  // After "--" a file may be named like an option.
  Write("--dash.lvl", kGoodLevel);
  EXPECT_EQ(Run({"solve", "--", "--dash.lvl"}), kExitGood) << err_.str();
  // The ending names a level file in any case.
  ASSERT_EQ(Run({"build", Path("good.lvl"), Path("UPPER.MAP")}), kExitGood);
  EXPECT_EQ(Run({"solve", Path("UPPER.MAP")}), kExitGood) << err_.str();
  EXPECT_NE(out_.str().find("solution: LD"), std::string::npos);
}

TEST_F(ToolCli, CheckPassesAGoodFolderAndFailsABadOne) {
  std::filesystem::create_directory(Path("set"));
  Write("set/01.lvl", kGoodLevel);
  EXPECT_EQ(Run({"check", Path("set")}), kExitGood) << out_.str();
  // After the file and title come par, cells slid, rest states, traps, trap exposure, first trap,
  // detours, colour changes, shortest solutions, good first moves and rating, then the verdict.
  // The dash means that there is no first trap, not that it is unknown.
  EXPECT_EQ(RowWords(out_.str(), Path("set/01.lvl")),
            (std::vector<std::string>{Path("set/01.lvl"), "\"Pot\"", "2", "5", "3", "0.0%", "0.0%", "-", "0", "1", "1",
                                      "1", "1.6", "ok"}))
      << out_.str();
  EXPECT_NE(out_.str().find("1 level, 0 failing"), std::string::npos) << out_.str();
  // The stated solution does finish the board in four moves, as many as the par says: the R only
  // slides back to the start. But LD does it in two, so the par is not the fewest and the level
  // must fail.
  Write("set/02.lvl", levels_test::Text({"title: Long", "par: 4", "solution: LRLD", "#######", "#.r.R@#", "#>#####", "#######"}));
  // One failing level is enough to fail the whole run, though 01.lvl is still good.
  EXPECT_EQ(Run({"check", Path("set")}), kExitLevelFails);
  EXPECT_NE(out_.str().find("FAILS"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("2 levels, 1 failing"), std::string::npos) << out_.str();
  // The columns line up whatever the titles' lengths: every row's measures end where the
  // header's do.
  std::istringstream lines(out_.str());
  std::string header;
  std::getline(lines, header);
  // The heading must end exactly with its last measure, without trailing blanks and without a
  // heading for the verdict. The comparison below relies on this, as it takes the header's length
  // for the place where the ratings end.
  ASSERT_EQ(header.substr(header.size() - 6), "rating") << out_.str();
  for (const char* level : {"set/01.lvl", "set/02.lvl"}) {
    const std::size_t at = out_.str().find(Path(level));
    const std::string row = out_.str().substr(at, out_.str().find('\n', at) - at);
    // Two blanks part the rating from the verdict, and rfind gives the last such pair in the row.
    // It must start right where the header ends, for the short title as for the other.
    EXPECT_EQ(row.rfind("  "), header.size()) << out_.str();
  }
  // A gap in the numbers is one problem of the folder as a set, counted in the singular.
  Write("set/04.lvl", kGoodLevel);
  // 03 is missing between 02 and 04. The gap is counted apart from the levels, so the number of
  // failing ones stays at 1 for 02.lvl.
  EXPECT_EQ(Run({"check", Path("set")}), kExitLevelFails);
  EXPECT_NE(out_.str().find("3 levels, 1 failing, 1 problem with the set"), std::string::npos) << out_.str();
}

TEST_F(ToolCli, CheckStoppedAtALimitSaysTheTrapsAreUnknown) {
  Write("01.lvl", kGoodLevel);
  EXPECT_EQ(Run({"check", Path("01.lvl"), "--max-states", "1"}), kExitLevelFails);
  // The par of 2 is the source's own and needs no search; the 1 is the count of rest states seen
  // before the stop. Traps say unknown because part of a search cannot tell, and 0.0% would read
  // as a finding. The measures after it are dashes.
  EXPECT_EQ(RowWords(out_.str(), Path("01.lvl")),
            (std::vector<std::string>{Path("01.lvl"), "\"Pot\"", "2", "-", "1", "unknown", "-", "-", "-", "-", "-", "-",
                                      "-", "FAILS"}))
      << out_.str();
  EXPECT_NE(out_.str().find("gave up after 1 rest states"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("the difficulty is not measured"), std::string::npos) << out_.str();
}

TEST_F(ToolCli, JsonGivesTheMeasuresAloneAndNullWhereTheSearchStopped) {
  // The quotation marks in the folder's name are there to be escaped: written as they are, they
  // would end the JSON key too early.
  std::filesystem::create_directory(Path("set \"a\""));
  Write("set \"a\"/01.lvl", kGoodLevel);
  // Numbers are given for programs to read: shares without a percent sign, and the rating as 1.56
  // where the text output rounds it to 1.6.
  const std::string measured =
      R"({"par": 2, "slid": 5, "states": 3, "traps": 0, "trap_exposure": 0, "first_trap": null, "detours": 0, )"
      R"("colour_changes": 1, "solutions": 1, "first_good": 1, "rating": 1.56})";
  // The keys are the same and in the same order as in a measured level, so a reader need not
  // expect missing ones. Even par is null here, though the source states one.
  const std::string unmeasured =
      R"({"par": null, "slid": null, "states": null, "traps": null, "trap_exposure": null, "first_trap": null, )"
      R"("detours": null, "colour_changes": null, "solutions": null, "first_good": null, "rating": null})";
  const std::string file = Path("set \"a\"/01.lvl");

  EXPECT_EQ(Run({"solve", file, "--json"}), kExitGood);
  EXPECT_EQ(out_.str(), measured + "\n");
  // Hitting the limit still prints a whole object, and the status and standard error tell that it
  // holds no measures.
  EXPECT_EQ(Run({"solve", file, "--json", "--max-states", "1"}), kExitLevelFails);
  EXPECT_EQ(out_.str(), unmeasured + "\n");
  EXPECT_NE(err_.str().find("not measured"), std::string::npos) << err_.str();

  // check keys each level by its file name, escaped as JSON; the report goes to standard error.
  std::string key = file;
  // The three characters "a" become five, with a backslash before each quotation mark. The rest of
  // the path is expected in the key as it stands.
  key.replace(key.find("\"a\""), 3, "\\\"a\\\"");
  EXPECT_EQ(Run({"check", "--json", Path("set \"a\"")}), kExitGood);
  // Compared whole, not searched, so a stray line of the report on standard output would break the
  // test as it would break a JSON reader.
  EXPECT_EQ(out_.str(), "{\n  \"" + key + "\": " + measured + "\n}\n");
  EXPECT_NE(err_.str().find("1 level, 0 failing"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"check", "--json", file, "--max-states", "1"}), kExitLevelFails);
  EXPECT_EQ(out_.str(), "{\n  \"" + key + "\": " + unmeasured + "\n}\n");
  EXPECT_NE(err_.str().find("gave up after 1 rest states"), std::string::npos) << err_.str();
}

TEST(DifficultyJson, SaysMoreThanTheCapAsAStringAndSharesAsFractions) {
  levels::Difficulty many;
  many.par = 12;
  many.traps = 0.25;
  many.trap_exposure = 0.5;
  many.first_trap = 3;
  // One more than the cap stands for any larger count. Together with the flag it is written as the
  // string "> 1000", since a plain 1001 would pass for an exact number.
  many.solutions = levels::kSolutionCountCap + 1;
  many.solutions_capped = true;
  many.rating = 4.0;
  const std::string json = levels::DifficultyJson(many);
  EXPECT_NE(json.find(R"("solutions": "> 1000")"), std::string::npos) << json;
  // One search for three neighbouring fields checks their order and the commas as well as the
  // values; a quarter is written as 0.25, not 25%.
  EXPECT_NE(json.find(R"("traps": 0.25, "trap_exposure": 0.5, "first_trap": 3)"), std::string::npos) << json;
}

TEST_F(ToolCli, RenderWritesAPicture) {
  Write("good.lvl", kGoodLevel);
  EXPECT_EQ(Run({"render", Path("good.lvl"), Path("good.png")}), kExitGood) << err_.str();
  // Only shows that something was written; the picture itself is not looked at. file_size throws
  // if the file is missing, which fails the test too.
  EXPECT_GT(std::filesystem::file_size(Path("good.png")), 0u);
}

}  // namespace
