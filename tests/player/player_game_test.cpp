// The player's frame in whole games on the headless backend: which arrow key wins, the
// restart key, the counters, the exit, boards that leave the player outside, and the
// player's drawing under the board.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "board/tiles.h"
#include "platform/input/keys.h"
#include "platform/system/runtime.h"
#include "player/player_render.h"
#include "shell/globals.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

using platform::headless::Phase;
using test_support::GameRun;
using test_support::LevelFolder;
using test_support::Picture;

constexpr int kLeft = platform::keys::kLeft;
constexpr int kRight = platform::keys::kRight;
constexpr int kUp = platform::keys::kUp;
constexpr int kDown = platform::keys::kDown;
constexpr int kRestart = platform::keys::Letter('R');
constexpr int kBack = 255;  // a step of -1

// What a frame showed of the player and the level.
struct Snapshot {
  int x, y, vx, vy, color;
  int moves, moves_try, resets;
  int level;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << "at (" << s.x << "," << s.y << ") step (" << s.vx << "," << s.vy << ") colour " << s.color
             << " moves " << s.moves << " try " << s.moves_try << " resets " << s.resets << " level " << s.level;
}

Snapshot Now() {
  return {Player->X, Player->Y, Player->VX, Player->VY, Player->Color,
          Player->Moves, Player->MovesTry, Player->Resets, GameMap->NR};
}

class PlayerGame : public testing::Test {
 protected:
  PlayerGame() {
    run_.Script().on_present = [this](int frame, const platform::Canvas&) {
      if (at_frame_) at_frame_(frame);
      shown_.push_back(Now());
    };
  }

  // Pressed so that the update after frame n takes it in.
  void Press(int frame, int code) { run_.Script().Press(frame, code, Phase::kUpdate); }
  // Runs the game until `frames` frames were presented, then quits with Escape.
  int Play(int frames) {
    run_.Script().Press(frames - 1, platform::keys::kEscape, Phase::kWait);
    return run_.Run();
  }
  // The state frame n showed, counting from 1.
  const Snapshot& Shown(int frame) const { return shown_.at(frame - 1); }

  LevelFolder folder_;
  GameRun run_;
  std::vector<Snapshot> shown_;
  std::function<void(int frame)> at_frame_;  // runs as frame n is presented, before it is recorded
};

// Each case presses its keys together before the first frame; where the player is after
// that frame shows the chosen direction.
TEST(PlayerKeys, LaterAcceptedArrowWinsAndRefusedOnesCountNothing) {
  struct Case {
    const char* what;
    Picture level;
    std::vector<int> keys;
    int x, y;  // after the first frame
    int moves;
  };
  const Picture room = {"#####", "#...#", "#.@.#", "#...#", "#####"};
  const Case cases[] = {
      {"Left and Down in a free room: Down", room, {kLeft, kDown}, 2, 3, 1},
      {"all four in a free room: Down", room, {kDown, kUp, kRight, kLeft}, 2, 3, 1},
      {"Left into a wall, Right free", {"####", "#@.#", "####"}, {kLeft, kRight}, 2, 1, 1},
      {"Right free, Up into a wall", {"#####", "#@..#", "#####"}, {kRight, kUp}, 2, 1, 1},
      {"all four, only Left and Up free", {"#.##", ".@##", "####"}, {kLeft, kRight, kUp, kDown}, 1, 0, 1},
      {"Left at column 0", {"@."}, {kLeft}, 0, 0, 0},
      {"Right at the last column", {".@"}, {kRight}, 1, 0, 0},
      {"Up at row 0", {"@", "."}, {kUp}, 0, 0, 0},
      {"Down at the last row", {".", "@"}, {kDown}, 0, 1, 0},
      {"toward an adjacent wall", {"#@."}, {kLeft}, 1, 0, 0},
      {"one arrow three times in a frame", room, {kRight, kRight, kRight}, 3, 2, 1},
      {"onto a deflector", {"@/."}, {kRight}, 1, 0, 1},
      {"onto the other deflector", {"@\\."}, {kRight}, 1, 0, 1},
      {"onto the exit", {"@>r"}, {kRight}, 1, 0, 1},
      {"onto a target", {"@r."}, {kRight}, 1, 0, 1},
      {"onto a paint pot", {"@R."}, {kRight}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFolder folder;
    folder.Write(1, c.level);
    GameRun run;
    for (int key : c.keys) run.Script().Press(0, key, Phase::kUpdate);
    run.Script().Press(0, platform::keys::kEscape, Phase::kWait);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(Player->X, c.x);
    EXPECT_EQ(Player->Y, c.y);
    EXPECT_EQ(Player->Moves, c.moves);
    EXPECT_EQ(Player->MovesTry, c.moves);
  }
}

TEST_F(PlayerGame, ArrowsWhileSlidingAreThrownAwayAndAHeldArrowIsOneMove) {
  folder_.Write(1, {"#######", "#.....#", "#@....#", "#######"});
  Press(0, kRight);
  Press(2, kUp);  // mid-slide
  run_.Script().KeyDown(7, kUp, false, Phase::kUpdate);
  for (int frame = 8; frame < 12; ++frame) run_.Script().KeyDown(frame, kUp, true, Phase::kUpdate);
  EXPECT_EQ(Play(12), 0);
  EXPECT_EQ(Shown(4), (Snapshot{5, 2, 1, 0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(Shown(5), (Snapshot{5, 2, 0, 0, 0, 1, 1, 0, 1})) << "stopped before the wall";
  EXPECT_EQ(Shown(7), (Snapshot{5, 2, 0, 0, 0, 1, 1, 0, 1})) << "the Up of frame 2 started nothing";
  EXPECT_EQ(Shown(8), (Snapshot{5, 1, 0, kBack, 0, 2, 2, 0, 1}));
  EXPECT_EQ(Shown(12), (Snapshot{5, 1, 0, 0, 0, 2, 2, 0, 1})) << "the held key moved once";
}

// A press that arrives once the update has asked for the arrows, just before the keyboard is
// flushed, is the next frame's: the flush forgets only what the queries took in.
TEST_F(PlayerGame, APressAfterTheArrowQueriesMovesInTheNextFrame) {
  folder_.Write(1, {"#####", "#@..#", "#####"});
  run_.Script().Press(2, kRight, Phase::kAfterTheQueries);
  EXPECT_EQ(Play(4), 0);
  EXPECT_EQ(Shown(3), (Snapshot{1, 1, 0, 0, 0, 0, 0, 0, 1})) << "too late for the update of frame 3";
  EXPECT_EQ(Shown(4), (Snapshot{2, 1, 1, 0, 0, 1, 1, 0, 1})) << "taken by the update of frame 4";
}

// The keyboard's auto-repeat after the frame's flush is still the same press: the slide ends
// where Right is open again, and the held R restarts once.
TEST_F(PlayerGame, HeldKeysActOnceEvenWhereTheyCouldActAgain) {
  folder_.Write(1, {"#######", "###/\\##", "###..##", "#@../##", "#######"});
  run_.Script().KeyDown(0, kRight, false, Phase::kUpdate);
  for (int frame = 1; frame < 12; ++frame) run_.Script().KeyDown(frame, kRight, true, Phase::kUpdate);
  run_.Script().KeyDown(12, kRestart, false, Phase::kUpdate);
  for (int frame = 13; frame < 17; ++frame) run_.Script().KeyDown(frame, kRestart, true, Phase::kUpdate);
  EXPECT_EQ(Play(17), 0);
  EXPECT_EQ(Shown(8), (Snapshot{3, 3, 0, 1, 0, 1, 1, 0, 1})) << "turned up, left and down, across its path";
  EXPECT_EQ(Shown(9), (Snapshot{3, 3, 0, 0, 0, 1, 1, 0, 1})) << "stopped with the deflector to its right";
  EXPECT_EQ(Shown(12), (Snapshot{3, 3, 0, 0, 0, 1, 1, 0, 1})) << "the held Right moved once";
  EXPECT_EQ(Shown(17), (Snapshot{1, 3, 0, 0, 0, 1, 0, 1, 1})) << "the held R restarted once";
}

TEST_F(PlayerGame, RestartWhileSlidingPutsTheLevelBack) {
  folder_.Write(1, {"########", "#@Rr...#", "#r.....#", "########"});
  Press(0, kRight);
  Press(3, kRestart);
  Press(5, kRight);  // a move and a restart in the same frame
  Press(5, kRestart);
  EXPECT_EQ(Play(6), 0);
  EXPECT_EQ(Shown(3), (Snapshot{4, 1, 1, 0, ColorRed, 1, 1, 0, 1}));
  EXPECT_EQ(Shown(4), (Snapshot{1, 1, 0, 0, ColorNone, 1, 0, 1, 1}));
  EXPECT_EQ(Shown(6), (Snapshot{1, 1, 0, 0, ColorNone, 2, 0, 2, 1}));
  EXPECT_EQ(GameMap->Tiles.At(3, 1), TileTarget + ColorRed) << "the painted target came back";
  EXPECT_EQ(AllPainted, 0);
}

TEST_F(PlayerGame, RestartCountsEvenWhenTheLevelFileIsGone) {
  folder_.Write(1, {"####", "#@.#", "####"});
  at_frame_ = [this](int frame) {
    if (frame == 2) folder_.Remove(1);
  };
  Press(2, kRestart);
  EXPECT_EQ(Play(3), 0);
  EXPECT_EQ(Shown(3), (Snapshot{1, 1, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(GameMap->Width, 0);
  EXPECT_EQ(GameMap->Height, 0);
}

TEST_F(PlayerGame, CountersWrapAt65535) {
  folder_.Write(1, {"#####", "#@..#", "#####"});
  at_frame_ = [](int frame) {
    if (frame != 1) return;
    Player->Moves = 65535;
    Player->MovesTry = 65535;
    Player->Resets = 65535;
  };
  Press(1, kRight);
  Press(4, kRestart);
  EXPECT_EQ(Play(5), 0);
  EXPECT_EQ(Shown(2).moves, 0);
  EXPECT_EQ(Shown(2).moves_try, 0);
  EXPECT_EQ(Shown(4).resets, 65535);
  EXPECT_EQ(Shown(5).resets, 0);
}

TEST_F(PlayerGame, ExitWithATargetLeftIsPassedOver) {
  folder_.Write(1, {"#######", "#@.>.r#", "#######"});
  folder_.Write(2, {"@"});
  Press(0, kRight);
  EXPECT_EQ(Play(6), 0);
  EXPECT_EQ(Shown(2), (Snapshot{3, 1, 1, 0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(Shown(6), (Snapshot{5, 1, 0, 0, 0, 1, 1, 0, 1}));
}

TEST_F(PlayerGame, LiveExitLoadsTheNextLevelAndKeepsTheGameCounters) {
  folder_.Write(1, {"#####", "#@r>#", "#####"});
  folder_.Write(2, {"###", "#@#", "###"});
  at_frame_ = [](int frame) {
    if (frame == 1) Player->Color = ColorRed;  // as if a pot had been taken
  };
  Press(1, kRight);
  EXPECT_EQ(Play(4), 0);
  EXPECT_EQ(Shown(2), (Snapshot{2, 1, 1, 0, ColorRed, 1, 1, 0, 1}));
  EXPECT_EQ(Shown(3), (Snapshot{1, 1, 0, 0, ColorNone, 1, 0, 0, 2}));
}

TEST_F(PlayerGame, ExitOfLevel255LeadsToLevel0) {
  folder_.Write(1, {"#@>#"});
  folder_.Write(0, {"#.@#"});
  at_frame_ = [](int frame) {
    if (frame == 1) GameMap->NR = 255;
  };
  Press(1, kRight);
  EXPECT_EQ(Play(3), 0);
  EXPECT_EQ(Shown(2).level, 0);
  EXPECT_EQ(Shown(2).x, 2);
}

// A level without a start cell keeps the player where the last one left it, here beyond
// the smaller board: it stays there at rest, and keys toward cells off the board are
// refused.
TEST_F(PlayerGame, PlayerLeftOutsideASmallerBoardStaysPut) {
  folder_.Write(1, {"#########", "#@.....>#", "#########"});
  folder_.Write(2, {"...", "...", "..."});
  Press(0, kRight);
  Press(8, kLeft);
  Press(9, kUp);
  EXPECT_EQ(Play(10), 0);
  EXPECT_EQ(Shown(6), (Snapshot{7, 1, 1, 0, 0, 1, 1, 0, 2})) << "still sliding, with its attempt";
  EXPECT_EQ(Shown(7), (Snapshot{7, 1, 0, 0, 0, 1, 1, 0, 2}));
  EXPECT_EQ(Shown(10), (Snapshot{7, 1, 0, 0, 0, 1, 1, 0, 2}));
}

// In play the board lies over the square, but the middle of a floor cell and the band
// above the board show the player's own drawing.
TEST(PlayerRenderInGame, SquareInThePotColourAndCountersAboveTheBoard) {
  LevelFolder folder;
  folder.Write(1, {"#######", "#@B...#", "#######"});
  GameRun run;
  run.Script().Press(0, kRight, Phase::kUpdate);
  run.Script().Press(7, platform::keys::kEscape, Phase::kWait);
  EXPECT_EQ(run.Run(), 0);
  const std::vector<platform::Pixel> shown = run.Script().LastFrame();
  const auto pixel = [](const std::vector<platform::Pixel>& frame, int px, int py) {
    return frame.at(static_cast<std::size_t>(py) * platform::Canvas::kWidth + px);
  };
  const int a = 24;
  const int origin_y = 60;
  EXPECT_EQ(pixel(shown, 5 * a + a / 2, origin_y + a + a / 2), platform::MakePixel(0, 0, 255));

  platform::ResetRuntime(nullptr);
  platform::SetDrawOrigin(0, origin_y);
  player::DrawPlayer(*Player, a);
  const platform::Canvas& alone = platform::CurrentRuntime().canvas;
  const std::vector<platform::Pixel> drawn(alone.Data(), alone.Data() + platform::Canvas::kWidth * platform::Canvas::kHeight);
  int wrong = 0;
  for (int py = 0; py < origin_y; ++py) {
    for (int px = 0; px < platform::Canvas::kWidth; ++px) wrong += pixel(shown, px, py) != pixel(drawn, px, py);
  }
  EXPECT_EQ(wrong, 0) << "pixels above the board that differ";
}

}  // namespace
