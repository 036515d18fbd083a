// The solver: fewest moves on boards small enough to solve by hand, every slide by the
// game's rules (exit mid-slide, paint, unpaint, deflectors), dead moves, open borders, traps
// and the limits.
#include <gtest/gtest.h>

#include "board/game_map_load.h"
#include "board/tiles.h"
#include "format/map_loader.h"
#include "search/replay.h"
#include "search/slide.h"
#include "measure/exploration.h"
#include "source_text.h"

namespace {

using levels::Exploration;
using levels::SolveStatus;

Exploration Solve(const std::vector<std::string>& rows, levels::SolverLimits limits = {}) {
  return levels::Explore(levels::LoadSource(levels_test::Source(rows)), limits);
}

struct KnownLevel {
  const char* what;
  std::vector<std::string> rows;
  int optimum;
  std::size_t states;
  std::size_t traps;
};

class KnownOptimum : public testing::TestWithParam<KnownLevel> {};

TEST_P(KnownOptimum, SolverFindsItAndItsSolutionReplays) {
  const KnownLevel& level = GetParam();
  const Exploration found = Solve(level.rows);
  ASSERT_EQ(found.status, SolveStatus::kSolved) << level.what;
  EXPECT_EQ(found.optimum, level.optimum) << level.what;
  EXPECT_EQ(found.solution.size(), static_cast<std::size_t>(level.optimum)) << level.what;
  EXPECT_EQ(found.states, level.states) << level.what;
  EXPECT_EQ(found.traps, level.traps) << level.what;
  EXPECT_EQ(levels::ReplayProblem(levels::LoadSource(levels_test::Source(level.rows)), found.solution), std::nullopt)
      << level.what << ": " << found.solution;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownOptimum,
    testing::Values(
        // R ends on the exit.
        KnownLevel{"slide onto the exit", {"#####", "#@.>#", "#####"}, 1, 1, 0},
        // R enters the exit in the middle of the slide; with no target it is live at once.
        KnownLevel{"exit mid-slide", {"######", "#@.>.#", "######"}, 1, 1, 0},
        // L takes red on the way and paints; D then enters the exit.
        KnownLevel{"pot, then target, then exit", {"#######", "#.r.R@#", "#>#####", "#######"}, 2, 3, 0},
        // R passes the dead exit, takes red and paints the last cell; L comes back to it.
        KnownLevel{"the exit is passed while a target is left", {"########", "#@.>.Rr#", "########"}, 2, 2, 0},
        // '\' turns the rightward slide down onto the exit.
        KnownLevel{"backslash turns right into down", {"#####", "#@.\\#", "###.#", "###>#", "#####"}, 1, 1, 0},
        // '/' turns it up into the wall, so the player rests on the deflector, then goes down.
        KnownLevel{"slash turns right into up", {"#####", "#@./#", "###.#", "###>#", "#####"}, 2, 2, 0},
        // L and R from the start go round a loop of deflectors for ever: dead moves. D, then
        // L along the bottom row.
        KnownLevel{"deflector loop", {"########", "#../@.\\#", "#......#", "#..\\../#", "#>.....#", "########"}, 2, 4, 0},
        // R runs up and round two deflectors and comes back down across its own path before it
        // stops; L then takes the exit. Crossing a cell again in another direction is no loop.
        KnownLevel{"a slide crosses its own path",
                   {"#######", "###/\\##", "###..##", "#@../##", "###.###", "#>..###", "#######"}, 2, 2, 0},
        // R runs a figure eight through the exit: the first pass meets the exit dead, the
        // round paints the target and takes blue after it, red comes back before the exit,
        // and the second pass wins. There the square is where it was, going the same way with
        // the same colour: only the painted target tells the rounds apart. L meets blue
        // before the target on every round: a dead move.
        KnownLevel{"a figure eight wins on its second round",
                   {"##########", "#/@R>.\\###", "#.####.###", "#.#/....\\#", "#.#.##.#.#", "#.#.##.#.#",
                    "#.#\\../#.#", "#.######.#", "#\\..Br../#", "##########"},
                   1, 1, 0},
        // U wins at once; L or R leave the player sliding between the corridor's ends, and the
        // start, under the exit, is never a resting place again.
        KnownLevel{"two traps", {"#######", "###>###", "#..@..#", "#######"}, 1, 3, 2},
        // R rests on the dead exit with red, L brings red back over the target's column, D
        // paints it and takes blue; going back up would unpaint it, so the way out runs
        // round the bottom: R, then U into the live exit. Ten rest states, as counted by hand.
        KnownLevel{"a painted target is unpainted by another colour",
                   {"#######", "#@.R.>#", "#r###.#", "#B....#", "#######"}, 5, 10, 0}));

TEST(Solver, AnOpenBorderIsFoundWithTheMovesThatReachIt) {
  const Exploration found = Solve({"#####", "#@...", "#>###", "#####"});
  ASSERT_EQ(found.status, SolveStatus::kSolved);
  EXPECT_EQ(found.solution, "D");
  ASSERT_TRUE(found.leak.has_value());
  EXPECT_EQ(found.leak->moves, "R");
  EXPECT_EQ(found.leak->x, 4);
  EXPECT_EQ(found.leak->y, 1);
}

TEST(Solver, ALoopThatPaintsAndUnpaintsForEverIsADeadMove) {
  // From the start either way runs a figure eight through the red target: across it just
  // after the red pot, down through it just after the blue pot.
  const Exploration found = Solve({
      "########",
      "#.../.\\#",
      "#...B..#",
      "#./Rr@/#",
      "#>.....#",
      "#.\\./..#",
      "########",
  });
  ASSERT_TRUE(found.endless.has_value());
  EXPECT_EQ(found.endless->moves, "L");
  EXPECT_FALSE(found.endless->hit_cap);
  EXPECT_EQ(found.status, SolveStatus::kUnsolvable);
  EXPECT_EQ(found.traps, found.states);
}

TEST(Solver, SaysWhenALevelCannotBeFinishedOrHasNoStart) {
  EXPECT_EQ(Solve({"######", "#@.r>#", "######"}).status, SolveStatus::kUnsolvable);
  EXPECT_EQ(Solve({"#####", "#..>#", "#####"}).status, SolveStatus::kNoStart);
}

TEST(Solver, StopsAtItsLimitsInsteadOfRunningOn) {
  const std::vector<std::string> rows = {"#######", "#.r.R@#", "#>#####", "#######"};
  levels::SolverLimits few_states;
  few_states.max_states = 2;
  const Exploration by_states = Solve(rows, few_states);
  EXPECT_EQ(by_states.status, SolveStatus::kStateLimit);
  EXPECT_EQ(by_states.states, 2u);

  levels::SolverLimits no_time;
  no_time.max_seconds = 0;
  EXPECT_EQ(Solve(rows, no_time).status, SolveStatus::kTimeLimit);
}

// A pot, then a row of red targets, then the exit: one move paints them all and finishes.
std::vector<std::string> LongRow(int targets) {
  const std::string wall(static_cast<std::size_t>(targets) + 5, '#');
  return {wall, "#@R" + std::string(static_cast<std::size_t>(targets), 'r') + ">#", wall};
}

TEST(Slider, GivesUpInTheMiddleOfASlideOnceItsDeadlinePassed) {
  levels::LoadedBoard level = levels::LoadSource(levels_test::Source(LongRow(200)));
  std::uint8_t all_painted = board::CheckPaint(level.map);
  levels::Slider slider(level.map);
  TGameMap untimed_map = level.map;
  TPlayer untimed_player = level.player;
  std::uint8_t untimed_painted = all_painted;
  EXPECT_EQ(levels::Slider(untimed_map).Slide(untimed_player, untimed_map, untimed_painted, levels::Move::kRight).end,
            levels::SlideEnd::kLiveExit);

  slider.SetDeadline(levels::Slider::Clock::now() - std::chrono::seconds(1));
  const levels::SlideResult slide = slider.Slide(level.player, level.map, all_painted, levels::Move::kRight);
  EXPECT_EQ(slide.end, levels::SlideEnd::kGaveUp);
  EXPECT_GT(slide.frames, 0);
  EXPECT_LT(slide.frames, 200) << "the clock is looked at within the slide, not after it";
}

TEST(Solver, AtALimitTheTrapsAreUnknownAndTheMemoryCountsTheBoardsTables) {
  // An open 256 x 256 board: one rest state, but the slide table keeps its summaries and
  // loop marks per cell and direction, and the frame-by-frame slider marks every cell in
  // four directions and five colours.
  std::vector<std::string> rows(256, std::string(256, '.'));
  rows[0][0] = '@';
  levels::SolverLimits one_state;
  one_state.max_states = 1;
  const Exploration found = Solve(rows, one_state);
  EXPECT_EQ(found.status, SolveStatus::kStateLimit);
  EXPECT_FALSE(found.traps_known);
  const std::size_t table_marks = 256u * 256u * 4u * 2u * sizeof(std::uint32_t);
  EXPECT_GT(found.bytes, table_marks);
  one_state.frame_by_frame = true;
  const std::size_t loop_marks = 256u * 256u * 4u * 5u * sizeof(std::uint32_t);
  EXPECT_GT(Solve(rows, one_state).bytes, loop_marks);
  EXPECT_TRUE(Solve(LongRow(3)).traps_known);
}

}  // namespace

// The designer's layers read these: per cell its rest states and traps, and what each
// press does from the first state there.
TEST(Solver, MapsEveryRestCellWithItsTrapsAndWhatEachPressDoes) {
  using levels::PressOutcome;
  using Presses = std::array<PressOutcome, 4>;  // left, right, up, down
  constexpr PressOutcome kNo = PressOutcome::kRefused;
  // From the bottom row the way up is passed by every sideways slide: (1, 3) and (6, 3) are
  // traps, (5, 3) is not.
  const Exploration found = Solve({"########", "#>...@##", "#####.##", "#......#", "########"});
  ASSERT_EQ(found.status, SolveStatus::kSolved);
  struct Expected {
    int x, y;
    std::uint32_t traps;
    Presses presses;
  };
  const std::vector<Expected> expected = {
      {5, 1, 0, {PressOutcome::kFinishes, kNo, kNo, PressOutcome::kGood}},
      {5, 3, 0, {PressOutcome::kTrap, PressOutcome::kTrap, PressOutcome::kGood, kNo}},
      {1, 3, 1, {kNo, PressOutcome::kTrap, kNo, kNo}},
      {6, 3, 1, {PressOutcome::kTrap, kNo, kNo, kNo}},
  };
  ASSERT_EQ(found.rest_cells.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const levels::RestCell& cell = found.rest_cells[i];
    EXPECT_EQ(std::pair(cell.x, cell.y), std::pair(expected[i].x, expected[i].y)) << i;
    EXPECT_EQ(cell.states, 1u) << i;
    EXPECT_EQ(cell.traps, expected[i].traps) << i;
    EXPECT_EQ(cell.presses, expected[i].presses) << i;
  }

  // Two rest states on one cell (before and after painting) are counted on it; a press
  // over the open edge says so whatever follows it.
  const Exploration open = Solve({"#####", "#@Rr.", "#>###", "#####"});
  ASSERT_FALSE(open.rest_cells.empty());
  EXPECT_EQ(open.rest_cells[0].presses[static_cast<std::size_t>(levels::Move::kRight)], PressOutcome::kLeaves);
  const auto start = std::find_if(open.rest_cells.begin(), open.rest_cells.end(),
                                  [](const levels::RestCell& cell) { return cell.x == 1 && cell.y == 1; });
  ASSERT_NE(start, open.rest_cells.end());
  EXPECT_EQ(start->states, 2u);
}
