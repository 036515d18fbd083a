// Playing one level in the real game: the folder, the copy of the game, its run and the
// clean-up after it.
#include "play.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "map_loader.h"
#include "map_writer.h"
#include "tool_cli.h"

extern char** environ;

namespace levels {
namespace {

namespace fs = std::filesystem;

// The shell's way of telling that a signal ended a program.
constexpr int kSignalStatusBase = 128;
// Signals that end the tool are passed on to the game, so the tool lives to clean up.
constexpr int kPassedOnSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_game_pid = 0;

void PassOnToGame(int signal) {
  if (g_game_pid > 0) kill(g_game_pid, signal);
}

// Level 1 for the game; a source or level file that the other commands would refuse is
// refused here too, with the same message.
std::vector<std::uint8_t> LevelBytes(const std::string& level) {
  if (!IsMapFileName(level)) return MapFileBytes(ReadSourceFile(level));
  std::ifstream in(level, std::ios::binary);
  if (!in) throw LevelFileError(level + ": cannot read the file");
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LoadBoard(bytes, level);
  return bytes;
}

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
class PlayFolder {
 public:
  PlayFolder() {
    std::string pattern = (fs::temp_directory_path() / "plimsaw-play-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw fs::filesystem_error("cannot make a temporary folder", pattern,
                                 std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
  }
  ~PlayFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  PlayFolder(const PlayFolder&) = delete;
  PlayFolder& operator=(const PlayFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Starts the game and waits for its end, passing on the signals meant for the tool while
// it runs. Returns the exit status, or -1 when it could not be started.
int RunGame(const fs::path& game) {
  std::string program = game.string();
  char* argv[] = {program.data(), nullptr};
  struct sigaction passing {};
  passing.sa_handler = PassOnToGame;
  sigemptyset(&passing.sa_mask);
  struct sigaction before[std::size(kPassedOnSignals)];
  for (std::size_t i = 0; i < std::size(kPassedOnSignals); ++i) sigaction(kPassedOnSignals[i], &passing, &before[i]);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    g_game_pid = pid;
    int wait_status = 0;
    pid_t ended = 0;
    do {
      ended = waitpid(pid, &wait_status, 0);
    } while (ended < 0 && errno == EINTR);
    g_game_pid = 0;
    if (ended == pid) {
      status = WIFSIGNALED(wait_status) ? kSignalStatusBase + WTERMSIG(wait_status) : WEXITSTATUS(wait_status);
    }
  }
  for (std::size_t i = 0; i < std::size(kPassedOnSignals); ++i) sigaction(kPassedOnSignals[i], &before[i], nullptr);
  return status;
}

}  // namespace

fs::path ToolExecutable() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

int PlayLevel(const std::string& level, const fs::path& tool_executable, std::ostream& err) {
  const std::vector<std::uint8_t> bytes = LevelBytes(level);
  const fs::path game = tool_executable.parent_path() / kGameExecutableName;
  if (tool_executable.empty() || !fs::is_regular_file(game)) {
    err << "plimsaw-levels: cannot play " << level << ": the game '" << kGameExecutableName
        << "' is not beside the level tool in " << tool_executable.parent_path().string() << "\n";
    return kExitLevelFails;
  }
  try {
    const PlayFolder folder;
    const fs::path copy = folder.Path() / kGameExecutableName;
    fs::create_directories(folder.Path() / "maps");
    // A copy, not a link: the game looks for its levels beside the file it really is.
    fs::copy_file(game, copy);
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
    if (const Problem problem = WriteMapFile((folder.Path() / "maps" / "1.map").string(), bytes)) {
      err << "plimsaw-levels: cannot play " << level << ": " << *problem << "\n";
      return kExitLevelFails;
    }
    const int status = RunGame(copy);
    if (status < 0) {
      err << "plimsaw-levels: cannot start " << copy.string() << "\n";
      return kExitLevelFails;
    }
    return status;
  } catch (const fs::filesystem_error& error) {
    err << "plimsaw-levels: cannot play " << level << ": " << error.what() << "\n";
    return kExitLevelFails;
  }
}

}  // namespace levels
