// Fuzz target: level files as the game meets them. The input is level 1's file, then
// optionally the marker and level 2's file, then the marker and the player's input, one
// byte a frame. Both files are written into a maps folder and played through the game's
// own loader, file stream, update and drawing on the headless backend. Every outcome of a
// load (read whole, read in part, not opened, the stream-read error) is allowed; a broken
// rule of play, a window picture unlike its frame drawn from nothing, or anything the
// sanitizers see, is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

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
class MapsFolder {
 public:
  MapsFolder() {
    std::string pattern = (fs::temp_directory_path() / "plimsaw-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directory(root_ / "maps");
    fs::current_path(root_);
  }
  ~MapsFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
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
  fs::path root_;
};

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const MapsFolder folder;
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
