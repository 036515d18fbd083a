// The game's spine on the headless backend: the window it opens, the wheel zoom and its
// clamps, the quit test's order at the end of each pass, and a game without levels.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_view.h"
#include "board/tiles.h"
#include "platform/draw/canvas.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/system/runtime.h"
#include "shell/globals.h"
#include "support/board_picture.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

using platform::headless::Phase;
using test_support::GameRun;
using test_support::LevelFolder;

constexpr int kNotch = platform::Input::kUnitsPerNotch;
constexpr int kEscape = platform::keys::kEscape;

class GameLoop : public testing::Test {
 protected:
  GameLoop() {
    folder_.Write(1, {"#####", "#@..#", "#####"});
    run_.Script().on_present = [this](int, const platform::Canvas&) { sizes_.push_back(TileSize); };
  }
  // Ends the game during the wait of the pass after frame n, so n + 1 frames are shown.
  void QuitAfter(int frame) { run_.Script().Press(frame, kEscape, Phase::kWait); }

  LevelFolder folder_;
  GameRun run_;
  std::vector<int> sizes_;  // TileSize as each frame was presented
};

TEST_F(GameLoop, OpensTheTitledWindowAndQuitsWithStatusZero) {
  QuitAfter(0);
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().Title(), "Plimsaw by Orrimek");
  EXPECT_TRUE(run_.Script().WindowOpen());
  EXPECT_EQ(run_.Script().FramesPresented(), 1);
  EXPECT_EQ(QuitRequested, 1);
}

TEST_F(GameLoop, WheelZoomsByOneStepPerFrameWhateverTheNotches) {
  struct Turn {
    int frame;
    int units;
  };
  struct Case {
    const char* what;
    std::vector<Turn> turns;
    std::vector<int> sizes;  // TileSize presented in frames 1, 2, 3, ...
  };
  const Case cases[] = {
      {"three notches away in one frame", {{0, 3 * kNotch}}, {25}},
      {"one away and one toward in one frame", {{0, kNotch}, {0, -kNotch}}, {24}},
      {"toward the user", {{0, -kNotch}, {1, -2 * kNotch}}, {23, 22}},
      {"half notches add up", {{0, kNotch / 2}, {1, kNotch / 2}}, {24, 25, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run;
    std::vector<int> sizes;
    run.Script().on_present = [&sizes](int, const platform::Canvas&) { sizes.push_back(TileSize); };
    for (const Turn& turn : c.turns) run.Script().Wheel(turn.frame, turn.units, Phase::kUpdate);
    run.Script().Press(static_cast<int>(c.sizes.size()) - 1, kEscape, Phase::kWait);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(GameLoop, ZoomIsClampedToTwoAndSixtyFour) {
  for (int frame = 0; frame < 50; ++frame) run_.Script().Wheel(frame, kNotch, Phase::kUpdate);
  for (int frame = 50; frame < 120; ++frame) run_.Script().Wheel(frame, -kNotch, Phase::kUpdate);
  QuitAfter(119);
  EXPECT_EQ(run_.Run(), 0);
  ASSERT_EQ(sizes_.size(), 120u);
  EXPECT_EQ(sizes_[38], 63);
  EXPECT_EQ(sizes_[50], 63);
  EXPECT_EQ(sizes_[110], 3);
  // Once a clamp is reached it holds in every further frame the wheel keeps turning.
  for (int frame = 39; frame < 50; ++frame) EXPECT_EQ(sizes_[frame], 64) << "frame " << frame + 1;
  for (int frame = 111; frame < 120; ++frame) EXPECT_EQ(sizes_[frame], 2) << "frame " << frame + 1;
}

TEST_F(GameLoop, EachFrameShowsTheMachineTheLevelItsSizeTheZoomAndTheCounters) {
  std::vector<platform::PlayView> views;  // as each frame was presented
  run_.Script().on_present = [&views](int, const platform::Canvas&) { views.push_back(platform::CurrentRuntime().shown_view); };
  run_.Script().Wheel(1, kNotch, Phase::kUpdate);
  run_.Script().Press(2, platform::keys::kRight);
  run_.Script().Press(10, platform::keys::Letter('R'));
  QuitAfter(12);
  EXPECT_EQ(run_.Run(), 0);
  ASSERT_EQ(views.size(), 13u);
  EXPECT_EQ(views[0], (platform::PlayView{1, 5, 3, 24, 0, 0, 0}));
  EXPECT_EQ(views[1], (platform::PlayView{1, 5, 3, 25, 0, 0, 0}));
  EXPECT_EQ(views[9], (platform::PlayView{1, 5, 3, 25, 1, 1, 0}));
  EXPECT_EQ(views[12], (platform::PlayView{1, 5, 3, 25, 0, 1, 1}));
}

TEST_F(GameLoop, EscapeCollectedDuringTheUpdateIsFlushedAndDoesNotQuit) {
  run_.Script().Press(2, kEscape, Phase::kUpdate);  // taken in by the wheel query
  QuitAfter(5);
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 6);
}

TEST_F(GameLoop, EscapeAfterThePresentEndsThatPass) {
  run_.Script().Press(3, kEscape, Phase::kFrameStart);  // taken in by the quit test
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 3);
}

TEST_F(GameLoop, CloseRequestCollectedDuringTheUpdateStillQuits) {
  run_.Script().Close(2, Phase::kUpdate);  // the keyboard flush leaves close requests alone
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 3);
}

TEST_F(GameLoop, EscapeHeldDownIsOnePress) {
  run_.Script().KeyDown(3, kEscape, false, Phase::kWait);
  for (int frame = 4; frame < 10; ++frame) run_.Script().KeyDown(frame, kEscape, true, Phase::kWait);
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 4);
}

TEST_F(GameLoop, CloseRequestEndsThePassWithoutReadingEscape) {
  run_.Script().Close(4, Phase::kWait);
  run_.Script().Press(4, kEscape, Phase::kWait);
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 5);
  EXPECT_EQ(platform::CurrentRuntime().input.TakeHits(kEscape), 1) << "Escape was read";
}

TEST_F(GameLoop, RunsAndQuitsWhenLevelOneIsMissing) {
  folder_.Remove(1);
  QuitAfter(3);
  EXPECT_EQ(run_.Run(), 0);
  EXPECT_EQ(run_.Script().FramesPresented(), 4);
  EXPECT_EQ(GameMap->NR, 1);
}

TEST_F(GameLoop, FirstFrameStartsWithTheStartingValues) {
  QuitAfter(0);
  run_.Run();
  ASSERT_EQ(sizes_.size(), 1u);
  EXPECT_EQ(sizes_[0], 24);
  ASSERT_TRUE(Player);
  ASSERT_TRUE(GameMap);
}

TEST(GameWithoutLevel, RunsAndShowsTheHintWhenLevelOneIsMissing) {
  LevelFolder folder;
  GameRun run;
  run.Script().Press(2, kEscape, Phase::kWait);  // Escape after three frames
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.Script().FramesPresented(), 3);
  const std::vector<platform::Pixel>& frame = run.Script().LastFrame();
  // The hint sits in the middle of the board's room; the row through its glyphs is lit.
  const int middle_row = board::kBoardOriginY + board::kBoardRoomY / 2;
  const platform::Pixel black = platform::MakePixel(0, 0, 0);
  int lit = 0;
  for (int x = 0; x < platform::Canvas::kWidth; ++x) {
    lit += frame[static_cast<std::size_t>(middle_row) * platform::Canvas::kWidth + x] != black;
  }
  EXPECT_GT(lit, 20);
}

// The board's own frame does nothing: the board changes only through loads and the player.
TEST(Records, TheBoardsUpdateChangesNothing) {
  TGameMap map;
  test_support::PlaceBoard(map, {".r", "b."});
  map.Width = 0;
  map.NR = 7;
  EXPECT_EQ(map.Update(), 0);
  EXPECT_EQ(map.Width, 0);
  EXPECT_EQ(map.Height, 1);
  EXPECT_EQ(map.NR, 7);
  EXPECT_EQ(map.Tiles.At(1, 0), TileTarget + ColorRed);
}

}  // namespace
