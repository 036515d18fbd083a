// The soak: every shipped level played for a million frames of seeded random input through
// the real game on the headless backend, the game's rules checked after every frame. Arrows
// come at random moments, now and then R and the wheel; on the congratulation screen an
// arrow and a close request come before the letter that ends it, and a new game starts.
// Built in the sanitizer build it runs under AddressSanitizer and UBSan. Not a test: its
// figures go in docs/reliability.md.
//
//   game_soak [FRAMES_PER_LEVEL] [SEED]     defaults 1000000 and 1
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "game_drive.h"
#include "platform/input/keys.h"
#include "soak_paths.h"

namespace {

namespace fs = std::filesystem;
namespace keys = platform::keys;

// Chances per frame, out of 1000.
constexpr int kArrowChance = 120;
constexpr int kRestartChance = 3;
constexpr int kWheelChance = 20;
// One frame in this many is drawn: drawing costs far more than the rules, and the rules are
// what a million frames are for.
constexpr int kDrawEvery = 64;
// On the congratulation screen, the chance of the letter once the arrow and the close
// request have come.
constexpr int kLetterChance = 250;
constexpr int kArrowKeys[] = {keys::kLeft, keys::kUp, keys::kRight, keys::kDown};

struct LevelFigures {
  long frames = 0;
  long games_finished = 0;
  long end_screen_frames = 0;
  long stream_errors = 0;
  long broken = 0;
};

// A folder holding only maps/1.map, a copy of the shipped level: finishing it shows the
// congratulation screen.
class OneLevelFolder {
 public:
  explicit OneLevelFolder(const fs::path& level) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "plimsaw-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    fs::create_directory(root_ / "maps");
    fs::copy_file(level, root_ / "maps" / "1.map");
    fs::current_path(root_);
  }
  ~OneLevelFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  OneLevelFolder(const OneLevelFolder&) = delete;
  OneLevelFolder& operator=(const OneLevelFolder&) = delete;

 private:
  fs::path previous_;
  fs::path root_;
};

LevelFigures Soak(const fs::path& level, long frames, std::uint32_t seed) {
  OneLevelFolder folder(level);
  std::mt19937 random(seed);
  const auto chance = [&random](int per_mille) { return std::uniform_int_distribution<int>(0, 999)(random) < per_mille; };
  const auto any = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  LevelFigures figures;
  long frame_number = 0;
  const auto next_frame = [&] {
    hostile::FrameInput input;
    if (chance(kArrowChance)) input.key = kArrowKeys[any(4)];
    if (chance(kRestartChance)) input.key = keys::kLetterA + ('R' - 'A');
    if (chance(kWheelChance)) input.wheel = any(2) == 0 ? 1 : -1;
    input.draw = ++frame_number % kDrawEvery == 0;
    return input;
  };
  int screen_frame = 0;
  const auto next_end_frame = [&] {
    ++screen_frame;
    if (screen_frame == 1) return hostile::EndInput::kArrow;
    if (screen_frame == 2) return hostile::EndInput::kClose;
    if (chance(kLetterChance)) return hostile::EndInput::kLetter;
    return any(2) == 0 ? hostile::EndInput::kArrow : hostile::EndInput::kNothing;
  };
  const auto broken = [&figures, &level](const hostile::Broken& rule) {
    if (++figures.broken <= 10) std::fprintf(stderr, "%s: frame %ld: broken: %s\n", level.c_str(), rule.frame, rule.rule.c_str());
  };
  while (figures.frames < frames) {
    hostile::GameDrive drive;
    screen_frame = 0;
    const hostile::GameEnd end = drive.Play(frames - figures.frames, next_frame, next_end_frame, broken);
    // A game that ends on its first frame would make no progress; count it as played.
    figures.frames += std::max(drive.FramesPlayed(), 1L);
    figures.end_screen_frames += drive.EndScreenFrames();
    if (end == hostile::GameEnd::kFinished) ++figures.games_finished;
    if (end == hostile::GameEnd::kStreamError) ++figures.stream_errors;
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1'000'000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  if (frames <= 0) {
    std::fprintf(stderr, "usage: game_soak [FRAMES_PER_LEVEL] [SEED]\n");
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  LevelFigures total;
  int levels = 0;
  for (int n = 1;; ++n) {
    const fs::path level = fs::path(soak_paths::kShippedMaps) / (std::to_string(n) + ".map");
    if (!fs::exists(level)) break;
    ++levels;
    const auto level_began = std::chrono::steady_clock::now();
    const LevelFigures figures = Soak(level, frames, seed + static_cast<std::uint32_t>(n));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - level_began).count();
    std::printf("level %2d: %ld frames, %ld games finished, %ld end-screen frames, %ld rules broken, %.1f s\n", n,
                figures.frames, figures.games_finished, figures.end_screen_frames, figures.broken, seconds);
    std::fflush(stdout);
    total.frames += figures.frames;
    total.games_finished += figures.games_finished;
    total.end_screen_frames += figures.end_screen_frames;
    total.stream_errors += figures.stream_errors;
    total.broken += figures.broken;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d levels, %ld frames, %ld games finished, %ld end-screen frames, %ld stream errors, %ld rules broken, %.1f s\n",
              levels, total.frames, total.games_finished, total.end_screen_frames, total.stream_errors, total.broken,
              seconds);
  return levels > 0 && total.broken == 0 && total.stream_errors == 0 ? 0 : 1;
}
