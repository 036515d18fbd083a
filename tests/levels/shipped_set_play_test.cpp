// The whole shipped set played through the real game loop, headless: every recorded
// solution, each key pressed in the frame the game can take it, finishes its level, and
// after the last level comes the congratulation screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "board/game_map_load.h"
#include "checker.h"
#include "levels_test_paths.h"
#include "map_loader.h"
#include "map_writer.h"
#include "shell/globals.h"
#include "slide.h"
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

TEST(ShippedSet, PlaysThroughToTheCongratulationScreen) {
  test_support::LevelFolder folder;
  test_support::GameRun run;
  const std::map<int, levels::LevelSource> sources = ShippedSources();
  ASSERT_FALSE(sources.empty());
  int frame = 0;
  std::uint16_t moves = 0;
  for (const auto& [number, source] : sources) {
    ASSERT_EQ(levels::WriteMapFile(folder.MapPath(number).string(), levels::MapFileBytes(source)), std::nullopt);
    ASSERT_TRUE(source.solution.has_value()) << source.file;
    levels::LoadedBoard board = levels::LoadSource(source);
    std::uint8_t all_painted = board::CheckPaint(board.map);
    levels::Slider slider(board.map);
    for (char letter : *source.solution) {
      const levels::Move move = *levels::MoveOf(letter);
      run.Script().Press(frame, player::ArrowOf(move).key, Phase::kUpdate);
      // The slide takes one frame a step; the next key waits one frame more.
      frame += slider.Slide(board.player, board.map, all_painted, move).frames + 1;
      ++moves;
    }
  }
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

}  // namespace
