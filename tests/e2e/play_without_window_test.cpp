// The level tool's play command where no window is needed: the real game without a display,
// and a stand-in game beside a copy of the tool, a small script that tells what it was given,
// sends signals and ends as a test asks, or a small program that tells where it runs and
// which signals it was started with blocked. Whatever happens, the tool passes the game's
// ending on, never dies of a signal meant for it while the game runs, and leaves no folder
// behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "e2e_paths.h"
#include "programs_under_test.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Millis kToolTime{20'000};
constexpr int kSignalStatusBase = 128;
// The stand-in game's own exit status when nothing ends it sooner.
constexpr int kStandInStatus = 3;
// A level file's header and 256 x 256 cells: the most the game reads of one.
constexpr std::uintmax_t kLargestLevelBytes = 16 + 4 * 256 * 256;

// The stand-in game: notes the size of the level it finds and copies its maps folder to
// MAPS_COPY when that is named, then ends itself with the signal SELF names, or sends the
// tool (its parent) the signal PARENT names and waits to be ended, or exits with
// kStandInStatus.
constexpr const char* kStandInGame = R"(#!/bin/sh
ulimit -c 0
wc -c < "$(dirname "$0")/maps/1.map" > "$LEVEL_SIZE"
if [ -n "$MAPS_COPY" ]; then cp -R "$(dirname "$0")/maps" "$MAPS_COPY"; fi
if [ -n "$SELF" ]; then kill -s "$SELF" $$; fi
if [ -n "$PARENT" ]; then kill -s "$PARENT" $PPID; exec sleep 30; fi
exit 3
)";

// The compiled stand-in game, as the bytes to put beside the tool.
std::string SignalMaskGame() {
  std::ifstream in(paths::kSignalMaskGame, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the compiled stand-in game said of itself.
struct GameReport {
  fs::path folder;      // where it ran
  std::string blocked;  // the numbers of the signals it was started with blocked, each followed by a space
};

class PlayWithoutWindow : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plimsaw-play-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(Temporary());
    std::ofstream(Level()) << "title: Played from the tool\n#####\n#@.>#\n#####\n";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Temporary() const { return root_ / "temporary"; }
  fs::path Level() const { return root_ / "played.lvl"; }
  fs::path LevelSize() const { return root_ / "level-size"; }
  fs::path Report() const { return root_ / "report"; }

  // A copy of the level tool beside game, a script or other bytes written as the game.
  fs::path ToolBeside(const std::string& game) const {
    const fs::path tool = root_ / "plimsaw-levels";
    fs::copy_file(Programs().level_tool, tool, fs::copy_options::overwrite_existing);
    std::ofstream(root_ / "plimsaw", std::ios::binary) << game;
    fs::permissions(root_ / "plimsaw", fs::perms::owner_all, fs::perm_options::add);
    return tool;
  }

  // Plays level with a stand-in game, the command line put after before; TMPDIR is the
  // test's temporary folder unless environment names another.
  ToolResult Play(const std::vector<std::string>& before, const fs::path& level, std::vector<std::string> environment,
                  const std::string& game = kStandInGame) const {
    std::vector<std::string> argv = before;
    argv.insert(argv.end(), {ToolBeside(game).string(), "play", level.string()});
    environment.push_back("LEVEL_SIZE=" + LevelSize().string());
    environment.push_back("REPORT=" + Report().string());
    const bool names_tmpdir = std::any_of(environment.begin(), environment.end(),
                                          [](const std::string& entry) { return entry.starts_with("TMPDIR="); });
    if (!names_tmpdir) environment.push_back("TMPDIR=" + Temporary().string());
    return RunTool(argv, environment, kToolTime);
  }

  // What the tool left in the temporary folder.
  std::vector<fs::path> Left() const { return {fs::directory_iterator(Temporary()), fs::directory_iterator()}; }

  std::string LevelSizeSeen() const {
    std::ifstream in(LevelSize());
    std::string size;
    in >> size;
    return size;
  }

  GameReport ReportSeen() const {
    std::ifstream in(Report());
    GameReport report;
    std::string folder;
    std::getline(in, folder);
    report.folder = folder;
    std::getline(in, report.blocked);
    return report;
  }

  fs::path root_;
};

// Without a display the game ends at once with its own message and status; the tool
// passes both on and still removes its folder.
TEST_F(PlayWithoutWindow, PassesTheGamesStatusOnAndRemovesItsFolder) {
  const ToolResult result = RunTool({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                     Programs().level_tool.string(), "play", Level().string()},
                                    {"TMPDIR=" + Temporary().string(),
                                     std::string("LSAN_OPTIONS=suppressions=") + paths::kLeakSuppressions},
                                    kToolTime);
  EXPECT_EQ(result.ending.status, 1);
  EXPECT_NE(result.errors.find("Plimsaw cannot start"), std::string::npos) << result.errors;
  EXPECT_TRUE(Left().empty());
}

// A level tool on its own cannot play, and says why.
TEST_F(PlayWithoutWindow, NamesTheMissingGame) {
  const fs::path lonely = root_ / "plimsaw-levels";
  fs::copy_file(Programs().level_tool, lonely);
  const ToolResult result = RunTool({lonely.string(), "play", Level().string()}, {}, kToolTime);
  EXPECT_EQ(result.ending.status, 1);
  EXPECT_NE(result.errors.find("the game 'plimsaw' is not beside the level tool in " + root_.string()),
            std::string::npos)
      << result.errors;
}

// A signal meant for the tool goes to the game, and the tool, alive, ends with the game's
// ending: 128 + the signal, as a shell tells it. So does a game that a signal of its own ends.
TEST_F(PlayWithoutWindow, PassesSignalsOnToTheGameAndItsEndingBack) {
  const struct {
    const char* variable;  // PARENT: sent to the tool; SELF: the game ends itself
    const char* name;
    int signal;
  } cases[] = {
      {"PARENT", "INT", SIGINT},   {"PARENT", "TERM", SIGTERM}, {"PARENT", "HUP", SIGHUP},
      {"PARENT", "QUIT", SIGQUIT}, {"PARENT", "PIPE", SIGPIPE}, {"PARENT", "USR1", SIGUSR1},
      {"PARENT", "USR2", SIGUSR2}, {"PARENT", "ALRM", SIGALRM}, {"SELF", "TERM", SIGTERM},
      {"SELF", "KILL", SIGKILL},   {"SELF", "SEGV", SIGSEGV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.name);
    const ToolResult result = Play({}, Level(), {std::string(c.variable) + "=" + c.name});
    EXPECT_TRUE(result.ending.Exited()) << "the tool died of signal " << result.ending.signal;
    EXPECT_EQ(result.ending.status, kSignalStatusBase + c.signal) << result.errors;
    EXPECT_TRUE(Left().empty()) << "the tool left " << Left().front();
  }
}

// Of a level file only what the game reads goes to the game's folder: a huge sparse file is
// neither held nor copied whole. The loader reads its zero header as 256 x 256 floor cells.
TEST_F(PlayWithoutWindow, GivesTheGameOnlyWhatItReadsOfALevelFile) {
  const fs::path sparse = root_ / "sparse.map";
  std::ofstream(sparse).close();
  fs::resize_file(sparse, std::uintmax_t{1} << 30);
  const ToolResult result = Play({}, sparse, {});
  EXPECT_EQ(result.ending.status, kStandInStatus) << result.errors;
  EXPECT_EQ(LevelSizeSeen(), std::to_string(kLargestLevelBytes));
  EXPECT_TRUE(Left().empty());
}

// A set goes to the game whole: its levels as maps/1.map to maps/N.map, each the level file
// build writes of it, and nothing else, so the game ends after the last with its
// congratulation screen.
TEST_F(PlayWithoutWindow, GivesTheGameEveryLevelOfASet) {
  const fs::path set = root_ / "three.set";
  std::ofstream(set) << "set: Three\ntitle: One\n#####\n#@.>#\n#####\n---\ntitle: Two\n######\n#@..>#\n######\n"
                        "---\ntitle: Three\n###\n#@#\n#>#\n###\n";
  const ToolResult built = RunTool({Programs().level_tool.string(), "build", set.string(), (root_ / "built").string()},
                                   {}, kToolTime);
  ASSERT_EQ(built.ending.status, 0) << built.errors;
  const fs::path seen = root_ / "seen";
  const ToolResult result = Play({}, set, {"MAPS_COPY=" + seen.string()});
  EXPECT_EQ(result.ending.status, kStandInStatus) << result.errors;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(seen)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1.map", "2.map", "3.map"}));
  for (const std::string& name : names) {
    std::ifstream given(seen / name, std::ios::binary);
    std::ifstream expected(root_ / "built" / name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(given), {}),
              std::string(std::istreambuf_iterator<char>(expected), {}))
        << name;
  }
  EXPECT_TRUE(Left().empty());
}

// When the game cannot start, the tool says the system's reason and leaves nothing behind.
TEST_F(PlayWithoutWindow, SaysWhyTheGameCannotStart) {
  const fs::path tool = ToolBeside("\x7f" "ELF, but not a program");
  const ToolResult not_a_program = RunTool({tool.string(), "play", Level().string()},
                                           {"TMPDIR=" + Temporary().string()}, kToolTime);
  EXPECT_EQ(not_a_program.ending.status, 1);
  EXPECT_NE(not_a_program.errors.find("cannot start the game " + Temporary().string()), std::string::npos)
      << not_a_program.errors;
  EXPECT_NE(not_a_program.errors.find("Exec format error"), std::string::npos) << not_a_program.errors;
  EXPECT_TRUE(Left().empty());

  const fs::path gone = root_ / "gone";
  const ToolResult no_folder = Play({}, Level(), {"TMPDIR=" + gone.string()});
  EXPECT_EQ(no_folder.ending.status, 1);
  EXPECT_NE(no_folder.errors.find("the temporary folder " + gone.string() + " that TMPDIR names is not there"),
            std::string::npos)
      << no_folder.errors;
}

// An empty TMPDIR names no folder: the game's folder is made in the system's temporary
// folder, and removed after.
TEST_F(PlayWithoutWindow, AnEmptyTmpdirMeansTheSystemsTemporaryFolder) {
  const ToolResult result = Play({}, Level(), {"TMPDIR="}, SignalMaskGame());
  EXPECT_EQ(result.ending.status, kStandInStatus) << result.errors;
  const fs::path folder = ReportSeen().folder;
  EXPECT_EQ(folder.parent_path(), fs::path("/tmp"));
  EXPECT_FALSE(fs::exists(folder));
}

// The game starts with the signals blocked that the tool was started with, and none of those
// the tool holds back while it plays: with none blocked (as this test runs), and with one.
TEST_F(PlayWithoutWindow, TheGameStartsWithTheSignalsBlockedThatTheToolStartedWith) {
  const struct {
    std::vector<std::string> before;
    std::string blocked;
  } cases[] = {
      {{}, ""},
      {{"env", "--block-signal=USR1"}, std::to_string(SIGUSR1) + " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    const ToolResult result = Play(c.before, Level(), {}, SignalMaskGame());
    EXPECT_EQ(result.ending.status, kStandInStatus) << result.errors;
    EXPECT_EQ(ReportSeen().blocked, c.blocked);
  }
}

// A signal that comes while the level file is written ends the tool before the game starts,
// and only once the folder is gone. The signal is sent by a library loaded into the tool as
// it opens the file; a sanitizer build is told to let that library come first.
TEST_F(PlayWithoutWindow, ASignalWhileTheLevelIsWrittenEndsTheToolBeforeTheGame) {
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const ToolResult result =
      Play({}, Level(),
           {std::string("LD_PRELOAD=") + paths::kSignalOnLevelWrite,
            "ASAN_OPTIONS=" + (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") + "verify_asan_link_order=0"});
  EXPECT_EQ(result.ending.signal, SIGTERM) << "the tool ended with status " << result.ending.status << ": " << result.errors;
  EXPECT_FALSE(fs::exists(LevelSize())) << "the game started";
  EXPECT_TRUE(Left().empty()) << "the tool left " << Left().front();
}

// A temporary folder that runs no program is named as the cause. The folder is mounted in a
// namespace of the test's own; where the system allows none, there is nothing to test.
TEST_F(PlayWithoutWindow, NamesATemporaryFolderMountedNoexec) {
  const std::string mount =
      "mount -t tmpfs -o noexec plimsaw-test " + Temporary().string() + " || exit 77; exec \"$@\"";
  const ToolResult result =
      Play({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", mount, "sh"}, Level(), {});
  if (result.ending.status == 77 || result.errors.find("unshare:") != std::string::npos) {
    GTEST_SKIP() << "no mount namespace here: " << result.errors;
  }
  EXPECT_EQ(result.ending.status, 1);
  EXPECT_NE(result.errors.find("the temporary folder " + Temporary().string() + " is mounted noexec"),
            std::string::npos)
      << result.errors;
}

}  // namespace
}  // namespace e2e
