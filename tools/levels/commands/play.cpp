// Playing a level or a set in the real game: the levels as the game reads them, the folder
// with a copy of the game, its run, and the clean-up after it.
#include "play.h"

#include <stdlib.h>
#include <sys/statvfs.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "format/level_set.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "play_signals.h"
#include "exit_status.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

// The shell's way of telling that a signal ended a program.
constexpr int kSignalStatusBase = 128;
// Where the temporary folder goes when TMPDIR names none.
constexpr const char* kSystemTemporaryFolder = "/tmp";

// Why a level cannot be played, said after "cannot play LEVEL: ".
class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using LevelBytes = std::vector<std::uint8_t>;

// The levels for the game from 1 on, read as the other commands read them, so a file they
// would refuse is refused here with the same message. Of a level file only what the game
// reads is kept: at most a header and 256 x 256 cells, however long the file.
std::vector<LevelBytes> LevelsBytes(const std::string& level) {
  if (IsSetFileName(level)) {
    const SplitLevelSet set = ReadSetFile(level);
    std::vector<LevelBytes> levels;
    for (int number = 1; number <= static_cast<int>(set.levels.size()); ++number) {
      levels.push_back(MapFileBytes(ParseSetLevel(set, number, level)));
    }
    return levels;
  }
  if (!IsMapFileName(level)) return {MapFileBytes(ReadSourceFile(level))};
  LevelBytes bytes;
  LoadMapFile(level, &bytes);
  return {bytes};
}

// The folder TMPDIR names, or the system's when it names none.
fs::path TemporaryRoot() {
  const char* named = std::getenv("TMPDIR");
  const bool from_variable = named != nullptr && *named != '\0';
  const fs::path root = from_variable ? fs::path(named) : fs::path(kSystemTemporaryFolder);
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    throw PlayError("the temporary folder " + root.string() + (from_variable ? " that TMPDIR names" : "") +
                    " is not there");
  }
  return root;
}

// A fresh folder in root, removed with everything in it when the object goes.
class PlayFolder {
 public:
  explicit PlayFolder(const fs::path& root) {
    std::string pattern = (root / "plimsaw-play-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw PlayError("cannot make a folder in " + root.string() + ": " + std::strerror(errno));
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

// The system's reason the game did not start, and the likely cause behind a refusal to run
// any program from the folder.
std::string StartFailure(int error, const fs::path& folder) {
  std::string why = std::strerror(error);
  struct statvfs mounted {};
  if (statvfs(folder.c_str(), &mounted) == 0 && (mounted.f_flag & ST_NOEXEC) != 0) {
    why += "; the temporary folder " + folder.parent_path().string() +
           " is mounted noexec, so no program may run from it: name another folder in TMPDIR";
  }
  return why;
}

int StatusOf(int wait_status) {
  return WIFSIGNALED(wait_status) ? kSignalStatusBase + WTERMSIG(wait_status) : WEXITSTATUS(wait_status);
}

// Puts the game and the level in a fresh folder and runs the game there. The signals are
// held before the folder is made and let go after it is removed, so a signal that ends the
// tool on the way ends it only once the folder is gone.
int PlayInFolder(const std::string& level, const std::vector<LevelBytes>& levels, const fs::path& game,
                 std::ostream& err) {
  const HeldSignals held;
  const PlayFolder folder(TemporaryRoot());
  const fs::path copy = folder.Path() / kGameExecutableName;
  fs::create_directories(folder.Path() / "maps");
  // A copy, not a link: the game looks for its levels beside the file it really is.
  fs::copy_file(game, copy);
  fs::permissions(copy, fs::perms::owner_all, fs::perm_options::add);
  if (held.Waiting() != 0) return kExitLevelFails;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const fs::path map = folder.Path() / "maps" / (std::to_string(i + 1) + ".map");
    if (const Problem problem = WriteMapFile(map.string(), levels[i])) {
      err << "plimsaw-levels: cannot play " << level << ": " << *problem << "\n";
      return kExitLevelFails;
    }
    if (held.Waiting() != 0) return kExitLevelFails;
  }
  pid_t started = 0;
  if (const int error = held.Start(copy.string(), started); error != 0) {
    err << "plimsaw-levels: cannot start the game " << copy.string() << ": " << StartFailure(error, folder.Path())
        << "\n";
    return kExitLevelFails;
  }
  const int wait_status = held.WaitPassingOn(started);
  if (wait_status < 0) {
    err << "plimsaw-levels: lost the game " << copy.string() << ": " << std::strerror(errno) << "\n";
    return kExitLevelFails;
  }
  return StatusOf(wait_status);
}

}  // namespace

fs::path ToolExecutable() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

int PlayLevel(const std::string& level, const fs::path& tool_executable, std::ostream& err) {
  const std::vector<LevelBytes> levels = LevelsBytes(level);
  const fs::path game = tool_executable.parent_path() / kGameExecutableName;
  if (tool_executable.empty() || !fs::is_regular_file(game)) {
    err << "plimsaw-levels: cannot play " << level << ": the game '" << kGameExecutableName
        << "' is not beside the level tool in " << tool_executable.parent_path().string() << "\n";
    return kExitLevelFails;
  }
  try {
    return PlayInFolder(level, levels, game, err);
  } catch (const PlayError& error) {
    err << "plimsaw-levels: cannot play " << level << ": " << error.what() << "\n";
  } catch (const fs::filesystem_error& error) {
    err << "plimsaw-levels: cannot play " << level << ": " << error.what() << "\n";
  }
  return kExitLevelFails;
}

}  // namespace levels
