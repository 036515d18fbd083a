// The difficulty measures on boards small enough to count by hand: traps one press away,
// an endless slide, shortest routes that differ in colour changes, a press that could have
// painted, a forced unpaint, a trap beside the start whose own press is endless, shortest
// routes counted up to the cap and past it; and no measures where the search did not finish.
#include <gtest/gtest.h>

#include <optional>

#include "measure/difficulty.h"
#include "format/map_loader.h"
#include "measure/exploration.h"
#include "source_text.h"

namespace {

using levels::Difficulty;
using levels::Exploration;
using levels::SolveStatus;

Exploration Solve(const std::vector<std::string>& rows, levels::SolverLimits limits = {}) {
  return levels::Explore(levels::LoadSource(levels_test::Source(rows)), limits);
}

struct Counted {
  const char* what;
  std::vector<std::string> rows;
  int par;
  long slid;
  std::uint64_t states;
  double traps;
  double trap_exposure;
  std::optional<int> first_trap;
  int detours;
  int colour_changes;
  std::uint64_t solutions;
  int first_good;
};

class CountedByHand : public testing::TestWithParam<Counted> {};

TEST_P(CountedByHand, EveryMeasureAsCounted) {
  const Counted& level = GetParam();
  const Exploration found = Solve(level.rows);
  ASSERT_EQ(found.status, SolveStatus::kSolved) << level.what;
  ASSERT_TRUE(found.difficulty.has_value()) << level.what;
  const Difficulty& measured = *found.difficulty;
  EXPECT_EQ(measured.par, level.par) << level.what;
  EXPECT_EQ(measured.slid, level.slid) << level.what;
  EXPECT_EQ(measured.states, level.states) << level.what;
  EXPECT_DOUBLE_EQ(measured.traps, level.traps) << level.what;
  EXPECT_DOUBLE_EQ(measured.trap_exposure, level.trap_exposure) << level.what;
  EXPECT_EQ(measured.first_trap, level.first_trap) << level.what;
  EXPECT_EQ(measured.detours, level.detours) << level.what;
  EXPECT_EQ(measured.colour_changes, level.colour_changes) << level.what;
  EXPECT_EQ(measured.solutions, level.solutions) << level.what;
  EXPECT_FALSE(measured.solutions_capped) << level.what;
  EXPECT_EQ(measured.first_good, level.first_good) << level.what;
  EXPECT_GE(measured.rating, 1.0) << level.what;
  EXPECT_LE(measured.rating, 10.0) << level.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountedByHand,
    testing::Values(
        // U wins at once; L and R each come to rest at a corridor's end from which the
        // start, under the exit, is never a resting place again: two of three states are
        // traps, and two of the start's three presses lead into one.
        Counted{"a trap one press from the start", {"#######", "###>###", "#..@..#", "#######"},
                1, 1, 3, 2.0 / 3.0, 2.0 / 3.0, 1, 0, 0, 1, 1},
        // R enters the exit; U and D come to rest above and below the start, two traps, and
        // from each L and R run round the deflectors for ever. The first trap is the trap
        // state itself, one press away, not the endless slide one press beyond it.
        Counted{"a trap beside the start with an endless press",
                {"#######", "#/...\\#", "#.#@>.#", "#\\.../#", "#######"},
                1, 1, 3, 2.0 / 3.0, 2.0 / 3.0, 1, 0, 0, 1, 1},
        // L and R from the start run round the deflectors for ever, each one trap press; D
        // (3 cells) and L (3 cells) finish. The state after D has three presses, none a trap.
        Counted{"an endless slide is a trap press",
                {"########", "#../@.\\#", "#......#", "#..\\../#", "#>.....#", "########"},
                2, 6, 4, 0.0, (2.0 / 3.0 + 0.0) / 2.0, 1, 0, 0, 1, 1},
        // RD takes red from the pot on the way, DR carries nothing: two shortest sequences,
        // both begun at the start, the fewer colour changes being none. 2 + 2 cells either way.
        Counted{"two shortest routes, one without a colour change", {"#####", "#@.R#", "#...#", "#..>#", "#####"},
                2, 4, 5, 0.0, 0.0, std::nullopt, 0, 0, 2, 2},
        // The same with the wall that takes DR away: the one route must change colour.
        Counted{"one shortest route, with its colour change", {"#####", "#@.R#", "##..#", "#..>#", "#####"},
                2, 4, 3, 0.0, 0.0, std::nullopt, 0, 1, 1, 1},
        // R takes blue (3 cells); D (1) leaves the target unpainted though L would paint it:
        // a detour; L (2) and U (2, painting on the way into the exit) finish. Ten states.
        Counted{"a press that could have painted", {"######", "##>#.#", "#@bB.#", "##...#", "######"},
                4, 8, 10, 0.0, 0.0, std::nullopt, 1, 1, 1, 1},
        // L takes red, paints, takes blue (3 cells); R unpaints with blue and takes red again
        // (3); D turns at both deflectors, paints and enters the exit (5). The unpaint is a
        // detour; L and R each change the colour carried.
        Counted{"a forced unpaint", {"######", "##>###", "#BrR@#", "#R\\./#", "######"},
                3, 11, 7, 0.0, 0.0, std::nullopt, 1, 2, 1, 1}));

// A chain of diamonds: from each joint two presses lead to two states that both lead on to
// the next joint, and the last joint finishes. n diamonds give 2^n shortest sequences.
levels::RestGraph Diamonds(int count) {
  levels::RestGraph graph;
  const auto add = [&graph](int depth) {
    return static_cast<std::int32_t>(graph.Add(depth, 0, 0));
  };
  std::int32_t joint = add(0);
  for (int i = 0; i < count; ++i) {
    const std::int32_t left = add(2 * i + 1);
    const std::int32_t right = add(2 * i + 1);
    const std::int32_t next = add(2 * i + 2);
    graph.SetNext(static_cast<std::uint32_t>(joint), 0, left);
    graph.SetNext(static_cast<std::uint32_t>(joint), 1, right);
    graph.SetNext(static_cast<std::uint32_t>(left), 0, next);
    graph.SetNext(static_cast<std::uint32_t>(right), 0, next);
    joint = next;
  }
  graph.SetNext(static_cast<std::uint32_t>(joint), 0, levels::RestGraph::kFinishes);
  return graph;
}

// A main line of states whose start has exactly count shortest press sequences: each state
// has two presses to the next, doubling its sequences, and a third to a side line of single
// presses, adding one, where count's binary digit at that depth is 1. The start holds the
// lowest digit, the last state, which finishes, the highest; the side line's states above
// the first digit 1 are never reached.
levels::RestGraph Binary(std::uint64_t count) {
  levels::RestGraph graph;
  int last = 0;
  while ((count >> (last + 1)) != 0) ++last;
  // Numbered in order of depth, as the search numbers its states: at each depth the main
  // line's state, then the side line's.
  const auto main = [](int depth) { return static_cast<std::int32_t>(depth == 0 ? 0 : 2 * depth - 1); };
  const auto side = [](int depth) { return static_cast<std::int32_t>(2 * depth); };  // depth from 1
  for (int depth = 0; depth <= last; ++depth) {
    graph.Add(depth, 0, 0);
    if (depth > 0) graph.Add(depth, 0, 0);
  }
  for (int depth = 0; depth <= last; ++depth) {
    const auto state = static_cast<std::uint32_t>(main(depth));
    if (depth == last) {
      graph.SetNext(state, 0, levels::RestGraph::kFinishes);
      break;
    }
    const bool digit = ((count >> depth) & 1) != 0;
    graph.SetNexts(state, {main(depth + 1), main(depth + 1), digit ? side(depth + 1) : levels::RestGraph::kRefused,
                           levels::RestGraph::kRefused});
    graph.SetNext(static_cast<std::uint32_t>(side(depth + 1)), 0,
                  depth + 1 == last ? levels::RestGraph::kFinishes : side(depth + 2));
  }
  return graph;
}

TEST(Difficulty, SolutionsAreCountedUpToTheCapThenSayMore) {
  struct Case {
    const char* what;
    levels::RestGraph graph;
    int par;
    std::uint64_t solutions;
    bool capped;
    int first_good;
  };
  constexpr std::uint64_t kCap = levels::kSolutionCountCap;
  for (const Case& chain : {Case{"1 diamond", Diamonds(1), 3, 2, false, 2},
                            Case{"9 diamonds", Diamonds(9), 19, 512, false, 2},
                            Case{"10 diamonds", Diamonds(10), 21, kCap + 1, true, 2},
                            Case{"40 diamonds", Diamonds(40), 81, kCap + 1, true, 2},
                            Case{"the cap itself", Binary(kCap), 10, kCap, false, 2},
                            Case{"one past the cap", Binary(kCap + 1), 10, kCap + 1, true, 3}}) {
    const std::optional<Difficulty> measured = levels::MeasureDifficulty(chain.graph).difficulty;
    ASSERT_TRUE(measured.has_value()) << chain.what;
    EXPECT_EQ(measured->par, chain.par) << chain.what;
    EXPECT_EQ(measured->solutions, chain.solutions) << chain.what;
    EXPECT_EQ(measured->solutions_capped, chain.capped) << chain.what;
    EXPECT_EQ(measured->first_good, chain.first_good) << chain.what;
  }
}

TEST(DifficultyRating, StaysFromOneToTenAndMovesWithEachMeasure) {
  Difficulty middling;
  middling.par = 20;
  middling.colour_changes = 3;
  middling.detours = 1;
  middling.trap_exposure = 0.1;
  middling.traps = 0.2;
  middling.solutions = 4;
  middling.first_good = 2;
  const double base = levels::RateDifficulty(middling);
  struct Change {
    const char* what;
    void (*apply)(Difficulty&);
    bool harder;
  };
  for (const Change& change : {
           Change{"longer", [](Difficulty& d) { d.par = 30; }, true},
           Change{"a colour change more", [](Difficulty& d) { ++d.colour_changes; }, true},
           Change{"a detour more", [](Difficulty& d) { ++d.detours; }, true},
           Change{"more trap presses on the way", [](Difficulty& d) { d.trap_exposure = 0.3; }, true},
           Change{"more traps", [](Difficulty& d) { d.traps = 0.6; }, true},
           Change{"more shortest routes", [](Difficulty& d) { d.solutions = 40; }, false},
           Change{"more good first presses", [](Difficulty& d) { d.first_good = 3; }, false},
       }) {
    Difficulty changed = middling;
    change.apply(changed);
    const double rating = levels::RateDifficulty(changed);
    EXPECT_EQ(rating > base, change.harder) << change.what << ": " << rating << " against " << base;
    EXPECT_NE(rating, base) << change.what;
  }

  Difficulty trivial;
  trivial.par = 1;
  trivial.solutions = 1;
  trivial.first_good = 1;
  EXPECT_EQ(levels::RateDifficulty(trivial), 1.0);
  Difficulty extreme = middling;
  extreme.par = 100000;
  extreme.colour_changes = 10000;
  extreme.detours = 10000;
  extreme.trap_exposure = 1;
  extreme.traps = 1;
  EXPECT_LE(levels::RateDifficulty(extreme), 10.0);
  EXPECT_GT(levels::RateDifficulty(extreme), 9.9);
}

TEST(Difficulty, NoMeasuresWithoutAFinishedSearch) {
  // Unsolvable: the exit lies behind a wall. Then a solvable level stopped at a limit.
  EXPECT_FALSE(Solve({"######", "#@.#>#", "######"}).difficulty.has_value());
  const Exploration stopped = Solve({"#####", "#@.R#", "#...#", "#..>#", "#####"}, {.max_states = 2});
  EXPECT_EQ(stopped.status, SolveStatus::kStateLimit);
  EXPECT_FALSE(stopped.difficulty.has_value());
}

}  // namespace
