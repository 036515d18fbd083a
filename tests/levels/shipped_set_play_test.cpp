// The whole shipped set played through the real game loop, headless: every recorded
// solution, each key pressed in the frame the game can take it, finishes its level, and
// after the last level comes the congratulation screen; and every window picture on the
// way, presented area by area, equals its frame drawn from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "board/cell_sizes.h"
#include "board/game_map_load.h"
#include "measure/checker.h"
#include "levels_test_paths.h"
#include "format/map_loader.h"
#include "format/map_writer.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "shell/globals.h"
#include "search/slide.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

using platform::headless::Phase;

// The shipped sources by level number.
std::map<int, levels::LevelSource> ShippedSources() {
  std::map<int, levels::LevelSource> sources;
  for (const auto& entry : std::filesystem::directory_iterator(levels_test::kShippedSources)) {
    if (entry.path().extension() != levels::kSourceExtension) continue;
    sources.emplace(std::stoi(entry.path().stem().string()), levels::ReadSourceFile(entry.path().string()));
  }
  return sources;
}

// Writes the level's file and presses its recorded solution from frame on; returns the
// frame at which the next level has been loaded, and counts the moves.
int PressSolution(const test_support::LevelFolder& folder, test_support::GameRun& run, int number,
                  const levels::LevelSource& source, int frame, std::uint16_t& moves) {
  EXPECT_EQ(levels::WriteMapFile(folder.MapPath(number).string(), levels::MapFileBytes(source)), std::nullopt);
  EXPECT_TRUE(source.solution.has_value()) << source.file;
  levels::LoadedBoard board = levels::LoadSource(source);
  std::uint8_t all_painted = board::CheckPaint(board.map);
  levels::Slider slider(board.map);
  for (char letter : source.solution.value_or("")) {
    const levels::Move move = *levels::MoveOf(letter);
    run.Script().Press(frame, player::ArrowOf(move).key, Phase::kUpdate);
    // The slide takes one frame a step; the next key waits one frame more.
    frame += slider.Slide(board.player, board.map, all_painted, move).frames + 1;
    ++moves;
  }
  return frame;
}

TEST(ShippedSet, PlaysThroughToTheCongratulationScreen) {
  test_support::LevelFolder folder;
  test_support::GameRun run;
  const std::map<int, levels::LevelSource> sources = ShippedSources();
  ASSERT_FALSE(sources.empty());
  int frame = 0;
  std::uint16_t moves = 0;
  for (const auto& [number, source] : sources) frame = PressSolution(folder, run, number, source, frame, moves);
  run.Script().Type(frame + 1, 'x');
  run.Script().frame_limit = frame + 100;
  try {
    EXPECT_EQ(run.Run(), 0);
  } catch (const platform::headless::FrameLimitReached& stop) {
    FAIL() << "no congratulation screen after " << stop.frames << " frames; the game is on level "
           << int{GameMap->NR} << " with " << Player->MovesTry << " moves in the attempt";
  }
  EXPECT_EQ(GameMap->NR, sources.rbegin()->first + 1) << "the game ended before the last level";
  EXPECT_EQ(Player->Moves, moves);
  EXPECT_EQ(Player->Resets, 0);
}

// Each level is restarted, zoomed to both clamps and one step past each, and then solved,
// every other level at the largest cells, where most of the board and at times the player
// lie outside the window. Along the way the counters grow by a digit, exits flicker, and
// the congratulation screen replaces the board.
TEST(ShippedSet, EveryWindowPictureEqualsItsFrameDrawnFromNothing) {
  constexpr int kSteps = kLargestTileSize - kSmallestTileSize;
  constexpr int kStartSize = 24;
  test_support::LevelFolder folder;
  test_support::GameRun run;
  const std::map<int, levels::LevelSource> sources = ShippedSources();
  ASSERT_FALSE(sources.empty());
  int frame = 0;
  std::uint16_t moves = 0;
  for (const auto& [number, source] : sources) {
    run.Script().Press(frame++, platform::keys::Letter('r'), Phase::kUpdate);
    const int toward = kSteps + 1;
    const int away = kSteps + 1;
    const int back = number % 2 == 0 ? kLargestTileSize - kStartSize : 0;
    for (int i = 0; i < toward; ++i) run.Script().Wheel(frame++, -platform::Input::kUnitsPerNotch, Phase::kUpdate);
    for (int i = 0; i < away; ++i) run.Script().Wheel(frame++, platform::Input::kUnitsPerNotch, Phase::kUpdate);
    for (int i = 0; i < back; ++i) run.Script().Wheel(frame++, -platform::Input::kUnitsPerNotch, Phase::kUpdate);
    frame = PressSolution(folder, run, number, source, frame, moves);
  }
  run.Script().Type(frame + 1, 'x');
  run.Script().frame_limit = frame + 100;
  int unequal = 0;
  int first_unequal = 0;
  int presented_whole = 0;
  platform::Canvas from_nothing;
  run.Script().on_present = [&](int presented, const platform::Canvas& canvas) {
    if (run.Script().LastPresentedArea() == platform::WholeWindow()) ++presented_whole;
    canvas.DrawFromNothing(from_nothing);
    const std::vector<platform::Pixel>& window = run.Script().LastFrame();
    if (std::equal(window.begin(), window.end(), from_nothing.Data())) return;
    if (unequal++ == 0) first_unequal = presented;
  };
  try {
    EXPECT_EQ(run.Run(), 0);
  } catch (const platform::headless::FrameLimitReached& stop) {
    FAIL() << "no congratulation screen after " << stop.frames << " frames";
  }
  EXPECT_EQ(unequal, 0) << "window pictures unlike their frames, the first in frame " << first_unequal;
  EXPECT_EQ(GameMap->NR, sources.rbegin()->first + 1);
  EXPECT_LT(presented_whole, run.Script().FramesPresented() / 2) << "most presents are of a part of the window";
}

}  // namespace
