// Slides by table against the frame-by-frame reference: both searches explore the same rest
// states in the same order with the same presses between them, and find the same faults,
// log and measures, on boards drawn for the hard cases and on random ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "format/map_loader.h"
#include "measure/exploration.h"
#include "search/solver.h"
#include "source_text.h"

namespace {

using levels::LoadedBoard;
using levels::SolverLimits;

SolverLimits Limits(bool frame_by_frame, std::size_t max_states) {
  SolverLimits limits;
  limits.max_states = max_states;
  limits.max_seconds = 1e9;  // a time limit would stop the two at different places
  limits.frame_by_frame = frame_by_frame;
  return limits;
}

void ExpectSameFault(const std::optional<levels::SlideFault>& table, const std::optional<levels::SlideFault>& reference,
                     const std::string& what) {
  ASSERT_EQ(table.has_value(), reference.has_value()) << what;
  if (!table) return;
  EXPECT_EQ(table->moves, reference->moves) << what;
  EXPECT_EQ(table->x, reference->x) << what;
  EXPECT_EQ(table->y, reference->y) << what;
  EXPECT_EQ(table->hit_cap, reference->hit_cap) << what;
}

void ExpectSameDifficulty(const std::optional<levels::Difficulty>& table,
                          const std::optional<levels::Difficulty>& reference, const std::string& what) {
  ASSERT_EQ(table.has_value(), reference.has_value()) << what;
  if (!table) return;
  EXPECT_EQ(table->par, reference->par) << what;
  EXPECT_EQ(table->slid, reference->slid) << what;
  EXPECT_EQ(table->states, reference->states) << what;
  EXPECT_EQ(table->traps, reference->traps) << what;
  EXPECT_EQ(table->trap_exposure, reference->trap_exposure) << what;
  EXPECT_EQ(table->first_trap, reference->first_trap) << what;
  EXPECT_EQ(table->detours, reference->detours) << what;
  EXPECT_EQ(table->colour_changes, reference->colour_changes) << what;
  EXPECT_EQ(table->solutions, reference->solutions) << what;
  EXPECT_EQ(table->first_good, reference->first_good) << what;
  EXPECT_EQ(table->rating, reference->rating) << what;
}

// Every press of every explored state: where it leads (the state's number, the exit, an
// endless slide or a refused key) and the cells it slides over; then all the search found.
void ExpectSameSearch(const LoadedBoard& board, std::size_t max_states, const std::string& what) {
  levels::RestSearch table(board, Limits(false, max_states));
  levels::RestSearch reference(board, Limits(true, max_states));
  const levels::SearchResult by_table = table.Run();
  const levels::SearchResult by_steps = reference.Run();
  EXPECT_EQ(by_table.status, by_steps.status) << what;
  EXPECT_EQ(by_table.optimum, by_steps.optimum) << what;
  EXPECT_EQ(by_table.solution, by_steps.solution) << what;
  EXPECT_EQ(by_table.states, by_steps.states) << what;
  EXPECT_EQ(by_table.traps, by_steps.traps) << what;
  ExpectSameFault(by_table.leak, by_steps.leak, what + ": leak");
  ExpectSameFault(by_table.endless, by_steps.endless, what + ": endless");
  EXPECT_EQ(by_table.log.colours_carried, by_steps.log.colours_carried) << what;
  EXPECT_EQ(by_table.log.painted_cell, by_steps.log.painted_cell) << what;
  EXPECT_EQ(by_table.log.all_painted, by_steps.log.all_painted) << what;
  const levels::RestGraph& states = table.Graph();
  const levels::RestGraph& expected = reference.Graph();
  ASSERT_EQ(states.Size(), expected.Size()) << what;
  for (std::uint32_t id = 0; id < states.Size(); ++id) {
    EXPECT_EQ(states.NextOf(id), expected.NextOf(id)) << what << ", state " << id;
    for (std::size_t move = 0; move < 4; ++move) {
      if (states.NextOf(id)[move] == levels::RestGraph::kRefused || states.NextOf(id)[move] == levels::RestGraph::kEndless) continue;
      EXPECT_EQ(states.Cells(id, move), expected.Cells(id, move)) << what << ", state " << id << ", move " << move;
    }
    EXPECT_EQ(states.Depth(id), expected.Depth(id)) << what << ", state " << id;
    EXPECT_EQ(states.Unpainted(id), expected.Unpainted(id)) << what << ", state " << id;
    EXPECT_EQ(states.Colour(id), expected.Colour(id)) << what << ", state " << id;
  }

  const levels::Exploration measured = levels::Explore(board, Limits(false, max_states));
  const levels::Exploration stepped = levels::Explore(board, Limits(true, max_states));
  EXPECT_EQ(measured.traps, stepped.traps) << what;
  ExpectSameDifficulty(measured.difficulty, stepped.difficulty, what);
  ASSERT_EQ(measured.rest_cells.size(), stepped.rest_cells.size()) << what;
  for (std::size_t i = 0; i < measured.rest_cells.size(); ++i) {
    EXPECT_EQ(measured.rest_cells[i].x, stepped.rest_cells[i].x) << what;
    EXPECT_EQ(measured.rest_cells[i].y, stepped.rest_cells[i].y) << what;
    EXPECT_EQ(measured.rest_cells[i].states, stepped.rest_cells[i].states) << what;
    EXPECT_EQ(measured.rest_cells[i].traps, stepped.rest_cells[i].traps) << what;
    EXPECT_EQ(measured.rest_cells[i].presses, stepped.rest_cells[i].presses) << what;
  }
}

LoadedBoard Board(const std::vector<std::string>& rows) { return levels::LoadSource(levels_test::Source(rows)); }

struct DrawnBoard {
  const char* what;
  std::vector<std::string> rows;
};

// A 256-wide board with open ends: a corridor of pots, targets and the exit, and slides that
// leave the board at both ends of the byte's range.
std::vector<std::string> WideBoard() {
  std::string top(256, '.');
  std::string middle(256, '.');
  std::string bottom(256, '#');
  top[0] = '@';
  top[40] = 'R';
  top[80] = 'r';
  top[120] = 'B';
  top[160] = 'b';
  top[200] = '>';
  top[255] = '\\';
  middle[255] = '/';
  middle[128] = '\\';
  bottom[128] = '.';
  return {top, middle, bottom};
}

// 120 targets in a row: a rest state's paint takes three words, and a slide paints and
// unpaints across all of them.
std::vector<std::string> ManyTargets() {
  return {"@R" + std::string(60, 'r') + std::string(60, 'b') + "B>", std::string(124, '#')};
}

// Targets of every colour everywhere, painted and unpainted in so many orders that each
// colour and paint the player reaches holds few rest states: the solver's rows of states by
// layer grow sparse, and it goes on hashing them after the first thousand or so.
std::vector<std::string> SparseLayers() {
  return {
      "g./......#/..\\\\.\\../\\#/",
      "\\...\\.g\\G..\\...b.Y\\/.R.",
      "R..\\.b..\\B.\\.#.../.y#r.",
      ".#./.@.G\\/........../..",
      "#./.#.#./r....gY.R/..>\\",
      "..../.\\..\\\\Bb/\\b\\.\\.../",
      "\\/..#.\\...b...\\r....bgB",
      ".\\\\.././/.\\....../..#./",
      ".#g.#/#.//...>.....y/.#",
      "/r/\\#g./....G.b/..By\\..",
      "#B..Y\\.\\.#\\.\\\\#.GY.\\.\\.",
      ".\\#........#..#/b/.#.>\\",
      "../.r...##/.#...\\./r.\\.",
      "r.\\./...y/..../...y./.r",
      "g.b.......\\.......\\#/.#",
      "//..\\b..././B.......g#r"};
}

class SlidesByTable : public testing::TestWithParam<DrawnBoard> {};

TEST_P(SlidesByTable, AgreeWithTheStepOnEveryPress) {
  ExpectSameSearch(Board(GetParam().rows), 100'000, GetParam().what);
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, SlidesByTable,
    testing::Values(
        DrawnBoard{"a ring of deflectors", {"########", "#../@.\\#", "#......#", "#..\\../#", "#>.....#", "########"}},
        // The ring passes the exit: endless while the target below is left, the way out once
        // it is painted (D, L, R, U, then L or U from the ring's corner).
        DrawnBoard{"a ring through the exit",
                   {"#######", "#/.>.\\#", "#.###.#", "#\\.@./#", "###.#.#", "#R.r..#", "#######"}},
        // R passes the target with no colour and the exit dead, takes red, paints on the
        // second round and leaves by the exit: only the step can say that of a ring.
        DrawnBoard{"a ring through a pot, a target and the exit",
                   {"#######", "#/.>.\\#", "#R###.#", "#\\.@r/#", "#######"}},
        // R paints on its first round and then goes round for ever; the step notices the
        // loop one round after the paint, on the target.
        DrawnBoard{"a ring that paints, then loops", {"#######", "#/...\\#", "#R###r#", "#\\.@./#", "###.###", "###>###", "#######"}},
        DrawnBoard{"a figure eight through the exit and a target",
                   {"##########", "#/@R>.\\###", "#.####.###", "#.#/....\\#", "#.#.##.#.#", "#.#.##.#.#",
                    "#.#\\../#.#", "#.######.#", "#\\..Br../#", "##########"}},
        DrawnBoard{"pots on the way", {"#########", "#.R.r.B@#", "#b#####.#", "#>.Y.y..#", "#########"}},
        DrawnBoard{"the exit mid-slide", {"#######", "#@.>..#", "#.r.R.#", "#######"}},
        DrawnBoard{"open borders", {"..r..", ".@.R.", "..>..", "/...\\"}},
        // Without a colour the player only goes down and up, quietly, or right into the pot:
        // no colour is carried on any step but those of the quiet slides.
        DrawnBoard{"colourless presses that are quiet", {"#####", "#@R.#", "#.###", "#####"}},
        DrawnBoard{"a 256-wide board", WideBoard()}, DrawnBoard{"120 targets", ManyTargets()},
        DrawnBoard{"layers too sparse for rows", SparseLayers()}));

// Random boards of every kind of cell, open borders included.
std::vector<std::string> RandomBoard(std::mt19937& random) {
  static constexpr char kKinds[] = "........##//\\\\rbRBgG>";
  const int columns = std::uniform_int_distribution<int>(2, 12)(random);
  const int rows = std::uniform_int_distribution<int>(2, 9)(random);
  std::uniform_int_distribution<std::size_t> kind(0, sizeof kKinds - 2);
  std::vector<std::string> board(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
  for (std::string& row : board) {
    for (char& cell : row) cell = kKinds[kind(random)];
  }
  board[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, rows - 1)(random))]
       [static_cast<std::size_t>(std::uniform_int_distribution<int>(0, columns - 1)(random))] = '@';
  return board;
}

TEST(SlidesByTable, AgreeWithTheStepOnRandomBoards) {
  std::mt19937 random(25);
  for (int round = 0; round < 400; ++round) {
    const std::vector<std::string> rows = RandomBoard(random);
    std::string picture;
    for (const std::string& row : rows) picture += row + "\n";
    ExpectSameSearch(Board(rows), 5'000, "random board " + std::to_string(round) + ":\n" + picture);
    if (HasFailure()) return;
  }
}

}  // namespace
