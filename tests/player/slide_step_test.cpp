// One step of a slide on boards placed straight from pictures: walls, edges, deflectors,
// paint, pots and the exit.
#include "player/slide_step.h"

#include <gtest/gtest.h>

#include <string>

#include "board/game_map_load.h"
#include "board/tiles.h"
#include "player/directions.h"
#include "player/player.h"
#include "support/board_picture.h"

namespace {

using player::PaintChange;
using player::SlideOutcome;
using player::SlideStep;
using test_support::PlaceBoard;
using test_support::Picture;

constexpr std::uint8_t kForward = 1;
constexpr std::uint8_t kBack = 255;

struct Stepper {
  TGameMap map;
  TPlayer player;
  std::uint8_t all_painted = 0;
  player::StepResult last;  // of the latest Step

  explicit Stepper(const Picture& picture) {
    PlaceBoard(map, picture, [this](std::uint8_t x, std::uint8_t y) { player::PlaceOnStart(player, x, y); });
    all_painted = board::CheckPaint(map);
  }
  SlideOutcome Step() {
    last = SlideStep(player, map, all_painted);
    return last.outcome;
  }
  void Slide(std::uint8_t vx, std::uint8_t vy) {
    player.VX = vx;
    player.VY = vy;
  }
};

void ExpectAt(const TPlayer& player, int x, int y, std::uint8_t vx, std::uint8_t vy) {
  EXPECT_EQ(player.X, x);
  EXPECT_EQ(player.Y, y);
  EXPECT_EQ(player.VX, vx);
  EXPECT_EQ(player.VY, vy);
}

TEST(SlideStep, StopsOnTheCellBeforeAWall) {
  Stepper s({"#..@"});
  s.Slide(kBack, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
  EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
  ExpectAt(s.player, 1, 0, kBack, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kStopped);
  EXPECT_FALSE(s.last.at_edge) << "a wall, not the edge";
  ExpectAt(s.player, 1, 0, 0, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kResting);
  ExpectAt(s.player, 1, 0, 0, 0);
}

// Both deflectors from every direction, once with the way out open and once with a wall
// right where the turn points: the turn happens on the deflector, the wall then stops the
// player back on it, and a resting player is never turned.
TEST(SlideStep, DeflectorsTurnOnTheirOwnCell) {
  struct Case {
    char deflector;
    std::uint8_t vx, vy;          // arriving
    std::uint8_t turned_vx, turned_vy;
  };
  const Case cases[] = {
      {'/', kForward, 0, 0, kBack},  {'/', kBack, 0, 0, kForward},
      {'/', 0, kForward, kBack, 0},  {'/', 0, kBack, kForward, 0},
      {'/', 0, 0, 0, 0},
      {'\\', kForward, 0, 0, kForward}, {'\\', kBack, 0, 0, kBack},
      {'\\', 0, kForward, kForward, 0}, {'\\', 0, kBack, kBack, 0},
      {'\\', 0, 0, 0, 0},
  };
  auto offset = [](std::uint8_t step) { return static_cast<int>(static_cast<std::int8_t>(step)); };
  for (const Case& c : cases) {
    for (bool walled : {false, true}) {
      SCOPED_TRACE(std::string("deflector ") + c.deflector + " arriving " + std::to_string(c.vx) + "," +
                   std::to_string(c.vy) + (walled ? " walled" : " open"));
      Picture picture = {"...", "...", "..."};
      picture[1][1] = c.deflector;
      const int out_x = 1 + offset(c.turned_vx);
      const int out_y = 1 + offset(c.turned_vy);
      const bool resting = c.vx == 0 && c.vy == 0;
      if (walled && !resting) picture[out_y][out_x] = '#';
      Stepper s(picture);
      s.player.X = static_cast<std::uint8_t>(1 - offset(c.vx));
      s.player.Y = static_cast<std::uint8_t>(1 - offset(c.vy));
      s.Slide(c.vx, c.vy);

      EXPECT_EQ(s.Step(), resting ? SlideOutcome::kResting : SlideOutcome::kMoved);
      ExpectAt(s.player, 1, 1, c.turned_vx, c.turned_vy);
      if (resting) continue;
      if (walled) {
        EXPECT_EQ(s.Step(), SlideOutcome::kStopped);
        ExpectAt(s.player, 1, 1, 0, 0);
        EXPECT_EQ(s.Step(), SlideOutcome::kResting);
        ExpectAt(s.player, 1, 1, 0, 0);
      } else {
        EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
        ExpectAt(s.player, out_x, out_y, c.turned_vx, c.turned_vy);
      }
    }
  }
}

// The player slides right from '@' over the cell right of it; the slide always goes on.
TEST(SlideStep, PaintsUnpaintsAndTakesColour) {
  struct Case {
    const char* row;
    std::uint8_t color;
    std::uint8_t cell_after;
    std::uint8_t all_painted_after;
    std::uint8_t color_after;
    PaintChange paint;  // as the step reports it
  };
  const std::uint8_t red_target = TileTarget + ColorRed;
  const std::uint8_t red_painted = TilePainted + ColorRed;
  constexpr PaintChange kNone = PaintChange::kNone;
  const Case cases[] = {
      {"@r..", ColorRed, red_painted, 1, ColorRed, PaintChange::kPainted},  // the last target: the exit opens
      {"@r.b", ColorRed, red_painted, 0, ColorRed, PaintChange::kPainted},  // another target is left
      {"@r..", ColorBlue, red_target, 0, ColorBlue, kNone},                 // another colour leaves it
      {"@r..", ColorNone, red_target, 0, ColorNone, kNone},
      {"@1..", ColorBlue, red_target, 0, ColorBlue, PaintChange::kUnpainted},  // back to its own colour, not blue
      {"@1..", ColorRed, red_painted, 1, ColorRed, kNone},                     // its own colour keeps it
      {"@1..", ColorNone, red_painted, 1, ColorNone, kNone},                   // no colour keeps it
      {"@G..", ColorRed, TilePaintPot + ColorGreen, 1, ColorGreen, kNone},
      {"@Y.y", ColorNone, TilePaintPot + ColorYellow, 0, ColorYellow, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " colour " + std::to_string(c.color));
    Stepper s({c.row});
    s.player.Color = c.color;
    s.Slide(kForward, 0);
    EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
    ExpectAt(s.player, 1, 0, kForward, 0);
    EXPECT_EQ(s.map.Tiles.At(1, 0), c.cell_after);
    EXPECT_EQ(s.all_painted, c.all_painted_after);
    EXPECT_EQ(s.player.Color, c.color_after);
    EXPECT_EQ(s.last.paint, c.paint);
  }
}

// A key is taken only toward an open neighbour on the board, and then only sets the step.
TEST(StartSlide, OnlyTowardAnOpenCell) {
  const Picture board = {"#.#", ".@.", "#./"};
  const struct {
    player::Direction direction;
    const char* row_0;  // the cell above the start, to close or open the way up
    bool started;
    std::uint8_t vx, vy;
  } cases[] = {
      {player::Direction::kLeft, "#.#", true, kBack, 0},
      {player::Direction::kRight, "#.#", true, kForward, 0},
      {player::Direction::kUp, "#.#", true, 0, kBack},
      {player::Direction::kUp, "###", false, 0, 0},
      {player::Direction::kDown, "#.#", true, 0, kForward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row_0);
    Stepper s({c.row_0, board[1], board[2]});
    EXPECT_EQ(player::StartSlide(s.player, s.map, c.direction), c.started);
    ExpectAt(s.player, 1, 1, c.vx, c.vy);
  }
  Stepper edge({"@."});
  EXPECT_FALSE(player::StartSlide(edge.player, edge.map, player::Direction::kLeft)) << "toward the edge";
  EXPECT_FALSE(player::StartSlide(edge.player, edge.map, player::Direction::kUp)) << "toward the edge";
  ExpectAt(edge.player, 0, 0, 0, 0);
}

TEST(SlideStep, PaintPotThenTargetOfItsColourInOneSlide) {
  Stepper s({"@Bb.#b"});
  s.Slide(kForward, 0);
  s.Step();
  s.Step();
  EXPECT_EQ(s.map.Tiles.At(2, 0), TilePainted + ColorBlue);
  EXPECT_EQ(s.all_painted, 0);  // the target behind the wall is left
  EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
  EXPECT_EQ(s.Step(), SlideOutcome::kStopped);
  ExpectAt(s.player, 3, 0, 0, 0);
}

TEST(SlideStep, ExitIsPassedOverWhileATargetIsLeft) {
  Stepper s({"@>.#r"});
  s.Slide(kForward, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
  ExpectAt(s.player, 1, 0, kForward, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kMoved);
  ExpectAt(s.player, 2, 0, kForward, 0);
}

TEST(SlideStep, ExitIsLiveOnceEverythingIsPainted) {
  Stepper s({"@>.#1"});
  ASSERT_EQ(s.all_painted, 1);
  s.Slide(kForward, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kLiveExit);
  EXPECT_EQ(s.player.X, 1);
}

TEST(SlideStep, LiveExitActsOnARestingPlayerToo) {
  Stepper s({".>."});
  s.player.X = 1;
  s.all_painted = 1;
  EXPECT_EQ(s.Step(), SlideOutcome::kLiveExit);
  ExpectAt(s.player, 1, 0, 0, 0);
}

// An open edge stops a slide as a wall beyond it would, also where a byte step would wrap
// round onto the far column or row of a 256-cell board.
TEST(SlideStep, OpenEdgeStopsTheSlideOnTheLastCell) {
  struct Case {
    const char* name;
    int columns, rows;
    int x, y;
    std::uint8_t vx, vy;
    int stop_x, stop_y;
  };
  const Case cases[] = {
      {"left", 4, 3, 2, 1, kBack, 0, 0, 1},
      {"right", 4, 3, 1, 1, kForward, 0, 3, 1},
      {"up", 4, 3, 1, 2, 0, kBack, 1, 0},
      {"down", 4, 3, 1, 0, 0, kForward, 1, 2},
      {"left at column 0 of 256", 256, 1, 0, 0, kBack, 0, 0, 0},
      {"right into column 255 of 256", 256, 1, 253, 0, kForward, 0, 255, 0},
      {"up at row 0 of 256", 1, 256, 0, 0, 0, kBack, 0, 0},
      {"down into row 255 of 256", 1, 256, 0, 253, 0, kForward, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stepper s(Picture(c.rows, std::string(c.columns, '.')));
    s.player.X = static_cast<std::uint8_t>(c.x);
    s.player.Y = static_cast<std::uint8_t>(c.y);
    s.Slide(c.vx, c.vy);
    SlideOutcome outcome = SlideOutcome::kMoved;
    for (int steps = 0; steps < 300 && outcome == SlideOutcome::kMoved; ++steps) outcome = s.Step();
    EXPECT_EQ(outcome, SlideOutcome::kStopped);
    EXPECT_TRUE(s.last.at_edge);
    ExpectAt(s.player, c.stop_x, c.stop_y, 0, 0);
  }
}

// A level without a start cell may leave the player beyond the new board, even sliding;
// nothing outside the board is read, and the player stays put there.
TEST(SlideStep, PlayerOutsideTheBoardStaysWhereItIs) {
  Stepper s({"...", "...", "..."});
  s.player.X = 10;
  s.player.Y = 1;
  s.Slide(kBack, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kStopped);
  ExpectAt(s.player, 10, 1, 0, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kResting);
  ExpectAt(s.player, 10, 1, 0, 0);
}

// After a level file could not be opened, Width and Height read 0 while the old grid is
// still there, or no grid at all before the first level: only cell (0, 0) is on the board.
TEST(SlideStep, BoardIsWidthByHeightEvenWhenTheGridIsLarger) {
  Stepper s({".....", "....."});
  s.map.Width = 0;
  s.map.Height = 0;
  s.player.X = 0;
  s.Slide(kForward, 0);
  EXPECT_EQ(s.Step(), SlideOutcome::kStopped);
  ExpectAt(s.player, 0, 0, 0, 0);

  TGameMap empty;
  TPlayer resting;
  std::uint8_t all_painted = 0;
  EXPECT_EQ(SlideStep(resting, empty, all_painted).outcome, SlideOutcome::kResting);
  resting.VY = kForward;
  EXPECT_EQ(SlideStep(resting, empty, all_painted).outcome, SlideOutcome::kStopped);
  ExpectAt(resting, 0, 0, 0, 0);
}

}  // namespace
