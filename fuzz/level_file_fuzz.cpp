// Fuzz target: level files as the game meets them. The input is level 1's file, then
// optionally the marker and level 2's file, then the marker and the player's input, one
// byte a frame. Both files are written into a maps folder and played through the game's
// own loader, file stream, update and drawing on the headless backend. Every outcome of a
// load (read whole, read in part, not opened, the stream-read error) is allowed; a broken
// rule of play, a window picture unlike its frame drawn from nothing, or anything the
// sanitizers see, is a finding.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game_drive.h"
#include "platform/input/keys.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// Splits the input: level 1, level 2 and the frames' bytes. Also in the dictionary.
constexpr std::string_view kMarker = "|NEXT|";
// Short runs keep the fuzzer fast; a few dozen frames reach the exit of a small level.
constexpr long kMostFrames = 64;
constexpr int kFrameChoices[] = {keys::kLeft, keys::kUp, keys::kRight, keys::kDown, keys::kLetterA + ('R' - 'A')};

// A folder of its own holding maps/, made the current directory once for the whole run.
// A watcher process removes it once the run ends, however it ends: a finding ends the
// fuzzer at once, without destructors.
class MapsFolder {
 public:
  MapsFolder() {
    std::string pattern = (fs::temp_directory_path() / "plimsaw-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directory(root_ / "maps");
    RemoveAfterTheRun(root_);
    fs::current_path(root_);
  }

  void Write(int level, std::string_view bytes) const {
    std::ofstream(root_ / "maps" / (std::to_string(level) + ".map"), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Remove(int level) const {
    std::error_code ignored;
    fs::remove(root_ / "maps" / (std::to_string(level) + ".map"), ignored);
  }

 private:
  // The watcher waits on a pipe whose only writing end this process holds: the system
  // closes it when the process ends, by a finding, a signal or a normal exit alike.
  static void RemoveAfterTheRun(const fs::path& root) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    const pid_t watcher = fork();
    if (watcher < 0) std::abort();
    if (watcher == 0) {
      close(ends[1]);
      // Ctrl-C reaches the whole process group; the watcher outlives the fuzzer to clean up.
      for (const int ignored_signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(ignored_signal, SIG_IGN);
      char byte = 0;
      while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
      }
      std::error_code ignored;
      fs::remove_all(root, ignored);
      _exit(0);
    }
    close(ends[0]);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);  // no program started later may keep it open
  }

  fs::path root_;
};

const MapsFolder& Folder() {
  static const MapsFolder folder;
  return folder;
}

// libFuzzer's options that name files or folders, besides the corpus folders.
constexpr std::string_view kPathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                             "-merge_control_file=", "-features_dir="};

// The argument with a path relative to the folder the fuzzer was started in made absolute.
std::string Resolved(const std::string& argument, const fs::path& started_in) {
  for (const std::string_view option : kPathOptions) {
    if (!argument.starts_with(option)) continue;
    const std::string value = argument.substr(option.size());
    if (value.empty() || value.front() == '/') return argument;
    // A prefix such as "findings/" keeps its closing slash: a folder, not a file name's start.
    return std::string(option) + (started_in / value).string();
  }
  if (argument.starts_with("-") || argument.empty() || argument.front() == '/') return argument;
  return (started_in / argument).string();
}

}  // namespace

// Called by libFuzzer before it reads its arguments. The run works in a folder of its own,
// so every path it was given is made absolute first, and its findings go to the folder it
// was started in unless it is told otherwise.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const fs::path started_in = fs::current_path();
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  bool has_artifact_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    const std::string argument = (*argv)[i];
    has_artifact_prefix = has_artifact_prefix || argument.starts_with("-artifact_prefix=") ||
                          argument.starts_with("-exact_artifact_path=");
    arguments.push_back(i == 0 ? argument : Resolved(argument, started_in));
  }
  if (!has_artifact_prefix) arguments.push_back("-artifact_prefix=" + started_in.string() + "/");
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  Folder();
  return 0;
}

namespace {

// Takes the bytes up to the next marker off the front of rest; all of rest when none.
std::string_view TakePart(std::string_view& rest) {
  const std::size_t marker = rest.find(kMarker);
  const std::string_view part = rest.substr(0, marker);
  rest = marker == std::string_view::npos ? std::string_view() : rest.substr(marker + kMarker.size());
  return part;
}

hostile::FrameInput FrameOf(std::uint8_t byte) {
  hostile::FrameInput input;
  const int choice = byte & 7;
  if (choice < 5) input.key = kFrameChoices[choice];
  if (choice == 5) input.wheel = 1;
  if (choice == 6) input.wheel = -1;
  input.draw = (byte & 0x78) == 0x78;  // one frame in sixteen is drawn
  return input;
}

// The fuzz script's check that a crash leaves its finding: with PLIMSAW_FUZZ_FAULT_AFTER set to
// a count, the input of that number faults by itself. A signal sent from outside can land while
// the sanitizer holds its symboliser's lock, and its handler then waits on it for ever.
void FaultWhenAsked() {
  static const long fault_after = [] {
    const char* count = std::getenv("PLIMSAW_FUZZ_FAULT_AFTER");
    return count == nullptr ? 0L : std::strtol(count, nullptr, 10);
  }();
  static long inputs = 0;
  if (fault_after > 0 && ++inputs == fault_after) std::raise(SIGSEGV);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FaultWhenAsked();
  const MapsFolder& folder = Folder();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view level_one = TakePart(rest);
  const bool has_level_two = rest.find(kMarker) != std::string_view::npos;
  folder.Write(1, level_one);
  if (has_level_two) {
    folder.Write(2, TakePart(rest));
  } else {
    folder.Remove(2);
  }
  std::size_t next = 0;
  const auto next_byte = [&rest, &next]() -> std::uint8_t {
    return next < rest.size() ? static_cast<std::uint8_t>(rest[next++]) : 0xFF;
  };
  const long frames = std::min<long>(kMostFrames, static_cast<long>(rest.size()));
  hostile::GameDrive drive;
  drive.Play(
      frames, [&] { return FrameOf(next_byte()); },
      [&] {
        if (next >= rest.size()) return hostile::EndInput::kLetter;
        return static_cast<hostile::EndInput>(next_byte() & 3);
      },
      [](const hostile::Broken& broken) {
        std::fprintf(stderr, "frame %ld: broken: %s\n", broken.frame, broken.rule.c_str());
        std::abort();
      });
  return 0;
}
