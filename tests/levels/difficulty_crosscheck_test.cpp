// The difficulty measures against a plain search written here, on a few dozen generated
// boards: every rest state found by stepping the game's rule frame by frame, the presses to
// finish by a search forward from each state, and the measures taken over every shortest
// press sequence, listed one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/tiles.h"
#include "format/map_loader.h"
#include "player/directions.h"
#include "player/slide_step.h"
#include "measure/exploration.h"
#include "source_text.h"

namespace {

// The codes are negative so that a test for to >= 0 is enough to tell a state's index from a press
// that leads to no rest state.
constexpr int kRefused = -1;
constexpr int kEndless = -2;
constexpr int kFinishes = -3;
// Stands for no route at all. It is larger than any real number of presses here, so minima work on
// it directly, and adding 1 to it still fits an int.
constexpr int kNever = 1 << 30;
// No finite slide on these boards comes near this many frames: it would have to repeat a
// position, direction, colour and set of painted targets.
constexpr int kFramesTaken = 100000;

struct Press {
  int to = kRefused;  // a state, or one of the codes above
  long cells = 0;
};

// Holds its own copy of the map, because painting changes the tiles and two states can differ in
// nothing else. The presses are indexed by the value of player::Direction.
struct Rest {
  TPlayer player;
  TGameMap map;
  int unpainted = 0;
  std::array<Press, 4> presses;
};

int Unpainted(const TGameMap& map) {
  int count = 0;
  // Both loops include their upper bound: Width and Height are the last indices and not the number
  // of columns and rows.
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) count += IsTarget(map.Tiles.At(x, y)) ? 1 : 0;
  }
  return count;
}

// Every rest state reachable from the start, in the order found.
class PlainGraph {
 public:
  explicit PlainGraph(const levels::LoadedBoard& board) {
    // The start must be entered first: it gets id 0, which FromStart and Enumeration take to be
    // the start.
    Find(board.player, board.map);
    // Slide appends newly met states to rests_, and the size is read again on each turn, so the
    // loop also works through those and ends when no press leads to anything new.
    for (std::size_t id = 0; id < rests_.size(); ++id) {
      for (const player::Arrow& arrow : player::kArrows) {
        // Kept in a local first, because Slide can make rests_ grow and move its elements; a
        // reference into rests_ taken before the call could then dangle.
        const Press press = Slide(id, arrow.direction);
        rests_[id].presses[static_cast<std::size_t>(arrow.direction)] = press;
      }
    }
  }

  const std::vector<Rest>& Rests() const { return rests_; }

  // Fewest presses from a state to the finish, searched forward from it.
  int ToFinish(int from) const {
    std::vector<int> depth(rests_.size(), kNever);
    std::vector<int> queue = {from};
    depth[static_cast<std::size_t>(from)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int id = queue[head];
      for (const Press& press : rests_[static_cast<std::size_t>(id)].presses) {
        // States leave the queue in order of depth, so the first finishing press met is also the
        // earliest. If the queue runs dry first, the state is a trap and the result is kNever.
        if (press.to == kFinishes) return depth[static_cast<std::size_t>(id)] + 1;
        if (press.to >= 0 && depth[static_cast<std::size_t>(press.to)] == kNever) {
          depth[static_cast<std::size_t>(press.to)] = depth[static_cast<std::size_t>(id)] + 1;
          queue.push_back(press.to);
        }
      }
    }
    return kNever;
  }

  // Fewest presses from the start to each state.
  std::vector<int> FromStart() const {
    // Every state was found by pressing on from state 0, so each one gets a real depth here and no
    // kNever remains in the result.
    std::vector<int> depth(rests_.size(), kNever);
    std::vector<int> queue = {0};
    depth[0] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      for (const Press& press : rests_[static_cast<std::size_t>(queue[head])].presses) {
        if (press.to >= 0 && depth[static_cast<std::size_t>(press.to)] == kNever) {
          depth[static_cast<std::size_t>(press.to)] = depth[static_cast<std::size_t>(queue[head])] + 1;
          queue.push_back(press.to);
        }
      }
    }
    return depth;
  }

 private:
  // Two rests are the same state when position, colour and every tile agree. The tiles have to be
  // in the key because they record which targets are painted.
  static std::vector<int> Key(const TPlayer& player, const TGameMap& map) {
    std::vector<int> key = {player.X, player.Y, player.Color};
    for (int x = 0; x <= map.Width; ++x) {
      for (int y = 0; y <= map.Height; ++y) key.push_back(map.Tiles.At(x, y));
    }
    return key;
  }

  int Find(const TPlayer& player, const TGameMap& map) {
    // The id offered is the present size of rests_, which is the index the push below gives the
    // new state. For a known key emplace changes nothing and the old id comes back.
    const auto [place, fresh] = ids_.emplace(Key(player, map), static_cast<int>(rests_.size()));
    if (fresh) rests_.push_back({player, map, Unpainted(map), {}});
    return place->second;
  }

  Press Slide(std::size_t from, player::Direction direction) {
    // Works on copies: the slide changes player and map, while the stored state must stay as it
    // was for the other three directions.
    TPlayer player = rests_[from].player;
    TGameMap map = rests_[from].map;
    std::uint8_t all_painted = Unpainted(map) == 0 ? 1 : 0;
    if (!player::StartSlide(player, map, direction)) return {kRefused, 0};
    long cells = 0;
    for (int frame = 0; frame < kFramesTaken; ++frame) {
      const player::StepResult step = player::SlideStep(player, map, all_painted);
      // The finishing step has not been counted yet, hence the 1 added, whereas the step that
      // reports a stop adds nothing. One ordinary step followed by a live exit gives 2 cells; one
      // followed by a stop gives 1.
      if (step.outcome == player::SlideOutcome::kLiveExit) return {kFinishes, cells + 1};
      if (step.outcome == player::SlideOutcome::kStopped) return {Find(player, map), cells};
      ++cells;
    }
    return {kEndless, 0};
  }

  std::vector<Rest> rests_;
  std::map<std::vector<int>, int> ids_;
};

// The measures as their definitions read, taken over every shortest press sequence.
struct Expected {
  int par = 0;
  long slid = 0;
  std::size_t states = 0;
  double traps = 0;
  // The share of accepted presses that lead into a trap or an endless slide, averaged over the
  // states that lie on some shortest route.
  double trap_exposure = 0;
  // Fewest presses after which the player can be trapped or sliding for ever; empty when neither
  // can happen.
  std::optional<int> first_trap;
  int detours = 0;
  int colour_changes = 0;
  std::uint64_t solutions = 0;
  int first_good = 0;
};

class Enumeration {
 public:
  explicit Enumeration(const PlainGraph& graph) : graph_(graph), rests_(graph.Rests()) {
    // Runs one forward search for each state, so that Measure can look up whether a state is a
    // trap, which is an entry of kNever, and what par is, which is entry 0.
    for (std::size_t id = 0; id < rests_.size(); ++id) to_finish_.push_back(graph.ToFinish(static_cast<int>(id)));
  }

  // Needs a board that can be finished. Otherwise par would be kNever, Walk would have no useful
  // bound, and the average at the end would divide by an empty set of routes.
  Expected Measure() {
    Expected expected;
    expected.par = to_finish_[0];
    expected.states = rests_.size();
    const auto traps = std::count(to_finish_.begin(), to_finish_.end(), kNever);
    expected.traps = static_cast<double>(traps) / static_cast<double>(rests_.size());
    const std::vector<int> depth = graph_.FromStart();
    for (std::size_t id = 0; id < rests_.size(); ++id) {
      std::optional<int> here;
      if (to_finish_[id] == kNever) here = depth[id];
      for (const Press& press : rests_[id].presses) {
        // An endless slide begins with a press made from this state, so it counts one press later
        // than the state itself: from depth 3 it gives 4. A state that is already a trap keeps its
        // own, smaller depth.
        if (press.to == kEndless && !here) here = depth[id] + 1;
      }
      if (here && (!expected.first_trap || *here < *expected.first_trap)) expected.first_trap = here;
    }
    // Walk lowers these by minimum, each on its own, so the least slide, the fewest detours and
    // the fewest colour changes may come from different sequences.
    best_slid_ = best_detours_ = best_changes_ = kNever;
    std::vector<int> route = {0};
    Walk(route, 0, 0, 0);
    expected.slid = best_slid_;
    expected.detours = static_cast<int>(best_detours_);
    expected.colour_changes = static_cast<int>(best_changes_);
    expected.solutions = sequences_;
    expected.first_good = static_cast<int>(first_presses_.size());
    double exposure = 0;
    // on_routes_ is a set, so a state shared by many sequences weighs once. A state on a route has
    // at least the press that the route takes, so the division below is never by zero. With three
    // accepted presses and one into a trap it adds 1/3.
    for (const int id : on_routes_) {
      int presses = 0;
      int into_traps = 0;
      for (const Press& press : rests_[static_cast<std::size_t>(id)].presses) {
        if (press.to == kRefused) continue;
        ++presses;
        if (press.to == kEndless || (press.to >= 0 && to_finish_[static_cast<std::size_t>(press.to)] == kNever)) ++into_traps;
      }
      exposure += static_cast<double>(into_traps) / presses;
    }
    expected.trap_exposure = exposure / static_cast<double>(on_routes_.size());
    return expected;
  }

 private:
  bool Detour(int from, int to) const {
    const Rest& before = rests_[static_cast<std::size_t>(from)];
    const int after = rests_[static_cast<std::size_t>(to)].unpainted;
    // If the number of unpainted targets changed, the press is a detour only when it rose. If it
    // stayed the same, the press is a detour when another one from the same state would have
    // lowered it: staying at 2 while some press leads to a state with 1 counts.
    if (after != before.unpainted) return after > before.unpainted;
    return std::any_of(before.presses.begin(), before.presses.end(), [&](const Press& press) {
      return press.to >= 0 && rests_[static_cast<std::size_t>(press.to)].unpainted < before.unpainted;
    });
  }

  // Every sequence of par presses whose last one finishes, press by press from route's end.
  void Walk(std::vector<int>& route, long slid, long detours, long changes) {
    const int at = route.back();
    const int pressed = static_cast<int>(route.size()) - 1;
    if (pressed == to_finish_[0]) return;
    for (std::size_t move = 0; move < 4; ++move) {
      const Press& press = rests_[static_cast<std::size_t>(at)].presses[move];
      if (press.to == kFinishes && pressed + 1 == to_finish_[0]) {
        ++sequences_;
        on_routes_.insert(route.begin(), route.end());
        // With a par of 1 the finishing press is itself the first one, and first_move_ has not
        // been set for it. On longer routes first_move_ holds the press that left the start.
        first_presses_.insert(route.size() == 1 ? move : first_move_);
        best_slid_ = std::min(best_slid_, slid + press.cells);
        best_detours_ = std::min(best_detours_, detours);
        best_changes_ = std::min(best_changes_, changes);
      }
      // The codes below zero lead to no state and must not be used as an index in the lines that
      // follow.
      if (press.to < 0) continue;
      if (route.size() == 1) first_move_ = move;
      const bool change = rests_[static_cast<std::size_t>(press.to)].player.Color != rests_[static_cast<std::size_t>(at)].player.Color;
      route.push_back(press.to);
      Walk(route, slid + press.cells, detours + (Detour(at, press.to) ? 1 : 0), changes + (change ? 1 : 0));
      route.pop_back();
    }
  }

  const PlainGraph& graph_;
  const std::vector<Rest>& rests_;
  std::vector<int> to_finish_;
  std::set<int> on_routes_;
  std::set<std::size_t> first_presses_;
  std::size_t first_move_ = 0;
  std::uint64_t sequences_ = 0;
  long best_slid_ = 0;
  long best_detours_ = 0;
  long best_changes_ = 0;
};

// A random closed board: floor, walls, two colours of pots and targets, deflectors.
std::vector<std::string> RandomBoard(std::mt19937& random) {
  // Repeating a character raises its chance: of the 14 here five are floor and three are wall, so
  // a cell is floor in 5 of 14 draws.
  constexpr std::string_view kCells = ".....###rbRB/\\";
  // The inner board is 3 to 6 cells wide and 2 to 4 high; the wall around it adds two each way.
  const int columns = 3 + static_cast<int>(random() % 4);
  const int rows = 2 + static_cast<int>(random() % 3);
  std::vector<std::string> board(static_cast<std::size_t>(rows + 2), std::string(static_cast<std::size_t>(columns + 2), '#'));
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= columns; ++x) board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = kCells[random() % kCells.size()];
  }
  // One board in three gets a ring of deflectors, on which a slide can run for ever.
  if (random() % 3 == 0) {
    // The ranges keep the right side beyond the left one and inside the border: with 5 columns and
    // left at 2, right is 3 plus 0 to 2. Top and bottom work the same way. Cells between the
    // corners keep what they had, so a wall can still break the ring.
    const auto left = static_cast<std::size_t>(1 + random() % static_cast<unsigned>(columns - 1));
    const auto top = static_cast<std::size_t>(1 + random() % static_cast<unsigned>(rows - 1));
    const auto right = static_cast<std::size_t>(left + 1 + random() % static_cast<unsigned>(columns - static_cast<int>(left)));
    const auto bottom = static_cast<std::size_t>(top + 1 + random() % static_cast<unsigned>(rows - static_cast<int>(top)));
    board[top][left] = '/';
    board[top][right] = '\\';
    board[bottom][left] = '\\';
    board[bottom][right] = '/';
  }
  const auto cell = [&]() -> char& {
    return board[1 + random() % static_cast<unsigned>(rows)][1 + random() % static_cast<unsigned>(columns)];
  };
  cell() = '@';
  char& exit = cell();
  // The draw can hit the start again; the start is then kept and the board has no exit. The test
  // passes over boards that cannot be solved.
  if (exit != '@') exit = '>';
  return board;
}

TEST(DifficultyCrossCheck, EveryMeasureMatchesAPlainSearchOnGeneratedBoards) {
  constexpr int kBoards = 48;
  constexpr int kMostPar = 8;  // keeps the listing of every shortest sequence small
  // The seed is fixed and the standard defines the sequence of mt19937, so each run draws the same
  // boards and a failure can be repeated.
  std::mt19937 random(20261215);
  int compared = 0;
  int rare_taken = 0;
  int with_traps = 0, with_endless = 0, with_detours = 0, with_changes = 0, with_choices = 0;
  for (int tries = 0; compared < kBoards && tries < 200000; ++tries) {
    const std::vector<std::string> rows = RandomBoard(random);
    if (std::count(rows.begin(), rows.end(), std::string()) > 0) continue;
    const levels::LoadedBoard board = levels::LoadSource(levels_test::Source(rows));
    if (!board.has_start) continue;
    const levels::Exploration found = levels::Explore(board, {});
    // Measure relies on this filter: it needs a board with a solution, and a par of 8 bounds its
    // listing at 4 to the power of 8, or 65536, press sequences.
    if (found.status != levels::SolveStatus::kSolved || found.optimum > kMostPar) continue;
    // Spread the sample over what the measures tell apart: a quarter of the boards with a
    // detour or an endless slide, which random boards seldom have, the rest with anything
    // beyond a single plain route.
    const levels::Difficulty& measured = found.difficulty.value();
    const bool rare = measured.detours > 0 || found.endless.has_value();
    const bool plain = measured.traps == 0 && measured.colour_changes == 0 && measured.solutions == 1;
    // With 48 boards the quotas are 12 rare ones and 36 others. Once a quota is full, boards of
    // its kind are skipped, so the loop goes on until the other one is full too or the tries run
    // out.
    if (rare ? rare_taken == kBoards / 4 : (plain || compared - rare_taken == kBoards - kBoards / 4)) continue;
    rare_taken += rare ? 1 : 0;
    ++compared;
    PlainGraph graph(board);
    const Expected expected = Enumeration(graph).Measure();
    // The board is printed with any mismatch, so the failing case can be rebuilt without running
    // the generator.
    std::string picture;
    for (const std::string& row : rows) picture += row + "\n";
    EXPECT_EQ(measured.par, expected.par) << picture;
    EXPECT_EQ(measured.slid, expected.slid) << picture;
    EXPECT_EQ(measured.states, expected.states) << picture;
    EXPECT_DOUBLE_EQ(measured.traps, expected.traps) << picture;
    // A tolerance is needed because the exposure is a sum of quotients, whose rounding depends on
    // the order of adding; the share of traps above is a single division.
    EXPECT_NEAR(measured.trap_exposure, expected.trap_exposure, 1e-12) << picture;
    EXPECT_EQ(measured.first_trap, expected.first_trap) << picture;
    EXPECT_EQ(measured.detours, expected.detours) << picture;
    EXPECT_EQ(measured.colour_changes, expected.colour_changes) << picture;
    EXPECT_EQ(measured.solutions, expected.solutions) << picture;
    EXPECT_EQ(measured.first_good, expected.first_good) << picture;
    with_traps += measured.traps > 0 ? 1 : 0;
    with_endless += found.endless ? 1 : 0;
    with_detours += measured.detours > 0 ? 1 : 0;
    with_changes += measured.colour_changes > 0 ? 1 : 0;
    with_choices += measured.solutions > 1 ? 1 : 0;
  }
  // Fails when the tries ran out before both quotas were filled, for example because the generator
  // no longer yields enough boards with detours or endless slides.
  EXPECT_EQ(compared, kBoards);
  // The sample must have exercised every measure, or agreeing would say little.
  EXPECT_GT(with_traps, 0);
  EXPECT_GT(with_endless, 0);
  EXPECT_GT(with_detours, 0);
  EXPECT_GT(with_changes, 0);
  EXPECT_GT(with_choices, 0);
}

}  // namespace
