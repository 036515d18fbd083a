// Fuzz target: the level tool's solver against a plain search. The bytes make a small
// board (up to 10 x 10, room for a slide that runs a figure eight through the exit; at most
// 4 targets, one start). A breadth-first search over every
// frame of play, written here from the game's rules with nothing of the game's code, finds
// the fewest moves; the solver must agree on whether the level can be finished and on the
// fewest moves, and its solution must play, frame by frame, into the live exit. The rest
// states and presses played by the same rules give every difficulty measure once more, by
// a search over the routes from the start, and the solver's measures must match them. The
// solver runs twice, by slide table and frame by frame, and the two must agree on everything.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "format/map_loader.h"
#include "measure/exploration.h"

namespace {

constexpr int kMostSide = 10;
constexpr int kMostTargets = 4;
// Bytes become cells through this table: floor and walls are the most common.
constexpr std::string_view kCells = "....####./\\>rbgyRBGY";
constexpr std::string_view kTargets = "rbgy";  // colours 1 to 4, in the game's order
constexpr std::string_view kPots = "RBGY";

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

// Directions: 0 at rest, then left, right, up, down, as the arrow keys.
constexpr std::array<int, 5> kDx = {0, -1, 1, 0, 0};
constexpr std::array<int, 5> kDy = {0, 0, 0, -1, 1};
constexpr int kRest = 0;
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kUp = 3;
constexpr int kDown = 4;

struct State {
  int x, y, direction, colour;
  unsigned painted;  // a bit per target, in the order of the targets' list
};

struct Board {
  int columns = 0;
  int rows = 0;
  std::vector<std::string> cells;  // the rows as source characters
  std::vector<std::pair<int, int>> targets;

  char At(int x, int y) const { return cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
  bool Open(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows && At(x, y) != '#'; }
  int TargetAt(int x, int y) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (targets[i] == std::make_pair(x, y)) return static_cast<int>(i);
    }
    return -1;
  }
  unsigned AllTargets() const { return (1u << targets.size()) - 1; }
};

// One frame of movement: step into the next cell unless a wall or the board's edge is
// there, then the cell acts. The deflector "/" turns right to up and left to down, "\"
// right to down and left to up; a live exit ends the level; a target takes its colour
// from a player carrying it and loses it to a player carrying another; a pot colours.
// Returns nothing when the level is finished.
std::optional<State> Frame(const Board& board, State s) {
  const int x = s.x + kDx[static_cast<std::size_t>(s.direction)];
  const int y = s.y + kDy[static_cast<std::size_t>(s.direction)];
  if (!board.Open(x, y)) {
    s.direction = kRest;
    return s;
  }
  s.x = x;
  s.y = y;
  const char cell = board.At(x, y);
  if (cell == '/') {
    constexpr std::array<int, 5> kTurn = {kRest, kDown, kUp, kRight, kLeft};
    s.direction = kTurn[static_cast<std::size_t>(s.direction)];
  } else if (cell == '\\') {
    constexpr std::array<int, 5> kTurn = {kRest, kUp, kDown, kLeft, kRight};
    s.direction = kTurn[static_cast<std::size_t>(s.direction)];
  } else if (cell == '>' && s.painted == board.AllTargets()) {
    return std::nullopt;
  } else if (const int target = board.TargetAt(x, y); target >= 0) {
    const int own = static_cast<int>(kTargets.find(cell)) + 1;
    const unsigned bit = 1u << target;
    if (s.colour == own) s.painted |= bit;
    if (s.colour != 0 && s.colour != own) s.painted &= ~bit;
  } else if (kPots.find(cell) != std::string_view::npos) {
    s.colour = static_cast<int>(kPots.find(cell)) + 1;
  }
  return s;
}

int PaintedSets(const Board& board) { return 1 << board.targets.size(); }

int Index(const Board& board, const State& s) {
  return (((s.y * board.columns + s.x) * 5 + s.direction) * 5 + s.colour) * PaintedSets(board) +
         static_cast<int>(s.painted);
}

// The fewest arrow keys from the start to the live exit over all frames of play, by a
// breadth-first search whose edges cost one key or none; nothing when it cannot be done.
std::optional<int> FewestMoves(const Board& board, const State& start) {
  const int states = board.columns * board.rows * 5 * 5 * PaintedSets(board);
  // Kept from one input to the next: a fresh table for every input cost more than the search.
  static std::vector<int> keys;
  keys.assign(static_cast<std::size_t>(states), -1);
  std::deque<State> queue = {start};
  keys[static_cast<std::size_t>(Index(board, start))] = 0;
  std::optional<int> fewest;
  const auto reach = [&](const std::optional<State>& next, int cost, bool key) {
    if (!next) {
      if (!fewest || cost < *fewest) fewest = cost;
      return;
    }
    int& known = keys[static_cast<std::size_t>(Index(board, *next))];
    if (known != -1 && known <= cost) return;
    known = cost;
    if (key) {
      queue.push_back(*next);
    } else {
      queue.push_front(*next);
    }
  };
  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const int cost = keys[static_cast<std::size_t>(Index(board, s))];
    if (s.direction != kRest) {
      reach(Frame(board, s), cost, false);
      continue;
    }
    reach(Frame(board, s), cost, false);  // at rest the player's own cell acts again
    for (int direction = kLeft; direction <= kDown; ++direction) {
      State moving = s;
      moving.direction = direction;
      if (board.Open(s.x + kDx[static_cast<std::size_t>(direction)], s.y + kDy[static_cast<std::size_t>(direction)])) {
        reach(Frame(board, moving), cost + 1, true);
      }
    }
  }
  return fewest;
}

// Plays the solver's letters from the start: each key taken at rest, then frames until
// the player rests or finishes; the level must be finished by the last key and not before.
void ExpectSolutionPlays(const Board& board, State s, const std::string& solution) {
  const int most_frames = board.columns * board.rows * 5 * 5 * PaintedSets(board);
  for (std::size_t i = 0; i < solution.size(); ++i) {
    const int direction = 1 + static_cast<int>(std::string_view("LRUD").find(solution[i]));
    if (!board.Open(s.x + kDx[static_cast<std::size_t>(direction)], s.y + kDy[static_cast<std::size_t>(direction)])) {
      Finding("the solution's key " + std::to_string(i + 1) + " is refused");
    }
    s.direction = direction;
    for (int frame = 0; s.direction != kRest; ++frame) {
      if (frame > most_frames) Finding("the solution's key " + std::to_string(i + 1) + " slides for ever");
      const std::optional<State> next = Frame(board, s);
      if (!next) {
        if (i + 1 != solution.size()) Finding("the solution finishes before its last key");
        return;
      }
      s = *next;
    }
  }
  Finding("the solution ends before the level is finished");
}

// The rest states from the start and the presses between them, by the frames above.
struct RestGraph {
  static constexpr int kRefused = -1;
  static constexpr int kEndless = -2;
  static constexpr int kFinishes = -3;
  struct Press {
    int to = kRefused;
    long cells = 0;
  };
  std::vector<State> rests;
  std::vector<std::array<Press, 4>> presses;  // per rest state, in the order left, right, up, down
};

int Unpainted(const Board& board, const State& s) {
  return static_cast<int>(board.targets.size()) - std::popcount(s.painted);
}

RestGraph Rests(const Board& board, const State& start) {
  const int most_frames = board.columns * board.rows * 5 * 5 * PaintedSets(board);
  RestGraph graph;
  std::map<int, int> ids;
  const auto find = [&](const State& s) {
    const auto [place, fresh] = ids.emplace(Index(board, s), static_cast<int>(graph.rests.size()));
    if (fresh) graph.rests.push_back(s);
    return place->second;
  };
  find(start);
  for (std::size_t id = 0; id < graph.rests.size(); ++id) {
    std::array<RestGraph::Press, 4> presses;
    for (int direction = kLeft; direction <= kDown; ++direction) {
      RestGraph::Press& press = presses[static_cast<std::size_t>(direction - 1)];
      State s = graph.rests[id];
      if (!board.Open(s.x + kDx[static_cast<std::size_t>(direction)], s.y + kDy[static_cast<std::size_t>(direction)])) continue;
      s.direction = direction;
      press.to = RestGraph::kEndless;
      for (int frame = 0; frame <= most_frames; ++frame) {
        const bool moves = board.Open(s.x + kDx[static_cast<std::size_t>(s.direction)], s.y + kDy[static_cast<std::size_t>(s.direction)]);
        const std::optional<State> next = Frame(board, s);
        if (moves) ++press.cells;
        if (!next) {
          press.to = RestGraph::kFinishes;
          break;
        }
        s = *next;
        if (s.direction == kRest) {
          press.to = find(s);
          break;
        }
      }
      if (press.to == RestGraph::kEndless) press.cells = 0;
    }
    graph.presses.push_back(presses);
  }
  return graph;
}

// The best a route from one rest state to the finish can do, over the routes of fewest presses.
struct Best {
  long slid;
  int detours;
  int changes;
  std::uint64_t routes;
};

// The measures of the definitions: presses to finish by searching forward from each state,
// then the routes of fewest presses walked from the start, remembering each state's best.
class Measures {
 public:
  Measures(const Board& board, const RestGraph& graph) : board_(board), graph_(graph) {
    for (std::size_t id = 0; id < graph.rests.size(); ++id) to_finish_.push_back(ToFinish(static_cast<int>(id)));
  }

  void ExpectMatch(const levels::Difficulty& measured) {
    const auto count = graph_.rests.size();
    const int par = to_finish_[0];
    if (measured.par != par) Finding("difficulty: par " + std::to_string(measured.par) + ", plain " + std::to_string(par));
    if (measured.states != count) Finding("difficulty: the rest states differ");
    const auto traps = static_cast<std::size_t>(std::count(to_finish_.begin(), to_finish_.end(), kNever));
    if (measured.traps != static_cast<double>(traps) / static_cast<double>(count)) Finding("difficulty: traps differ");
    if (measured.first_trap != FirstTrap()) Finding("difficulty: the first trap differs");
    const Best best = Route(0);
    if (measured.slid != best.slid) Finding("difficulty: slid " + std::to_string(measured.slid) + ", plain " + std::to_string(best.slid));
    if (measured.detours != best.detours) Finding("difficulty: detours differ");
    if (measured.colour_changes != best.changes) Finding("difficulty: colour changes differ");
    const std::uint64_t routes = std::min<std::uint64_t>(best.routes, levels::kSolutionCountCap + 1);
    if (measured.solutions != routes || measured.solutions_capped != (best.routes > levels::kSolutionCountCap)) {
      Finding("difficulty: solutions " + std::to_string(measured.solutions) + ", plain " + std::to_string(best.routes));
    }
    int first_good = 0;
    for (const RestGraph::Press& press : graph_.presses[0]) first_good += Shortest(0, press) ? 1 : 0;
    if (measured.first_good != first_good) Finding("difficulty: good first presses differ");
    double exposure = 0;
    for (const int id : on_routes_) {
      int presses = 0;
      int into_traps = 0;
      for (const RestGraph::Press& press : graph_.presses[static_cast<std::size_t>(id)]) {
        if (press.to == RestGraph::kRefused) continue;
        ++presses;
        if (press.to == RestGraph::kEndless || (press.to >= 0 && to_finish_[static_cast<std::size_t>(press.to)] == kNever)) {
          ++into_traps;
        }
      }
      exposure += static_cast<double>(into_traps) / presses;
    }
    exposure /= static_cast<double>(on_routes_.size());
    if (std::abs(measured.trap_exposure - exposure) > 1e-9) Finding("difficulty: trap exposure differs");
  }

 private:
  static constexpr int kNever = 1 << 30;

  int ToFinish(int from) const {
    std::vector<int> depth(graph_.rests.size(), kNever);
    std::vector<int> queue = {from};
    depth[static_cast<std::size_t>(from)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int id = queue[head];
      for (const RestGraph::Press& press : graph_.presses[static_cast<std::size_t>(id)]) {
        if (press.to == RestGraph::kFinishes) return depth[static_cast<std::size_t>(id)] + 1;
        if (press.to >= 0 && depth[static_cast<std::size_t>(press.to)] == kNever) {
          depth[static_cast<std::size_t>(press.to)] = depth[static_cast<std::size_t>(id)] + 1;
          queue.push_back(press.to);
        }
      }
    }
    return kNever;
  }

  std::optional<int> FirstTrap() const {
    std::vector<int> depth(graph_.rests.size(), kNever);
    std::vector<int> queue = {0};
    depth[0] = 0;
    std::optional<int> first;
    const auto note = [&first](int presses) {
      if (!first || presses < *first) first = presses;
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int id = queue[head];
      if (to_finish_[static_cast<std::size_t>(id)] == kNever) note(depth[static_cast<std::size_t>(id)]);
      for (const RestGraph::Press& press : graph_.presses[static_cast<std::size_t>(id)]) {
        if (press.to == RestGraph::kEndless) note(depth[static_cast<std::size_t>(id)] + 1);
        if (press.to >= 0 && depth[static_cast<std::size_t>(press.to)] == kNever) {
          depth[static_cast<std::size_t>(press.to)] = depth[static_cast<std::size_t>(id)] + 1;
          queue.push_back(press.to);
        }
      }
    }
    return first;
  }

  bool Shortest(int from, const RestGraph::Press& press) const {
    const int left = to_finish_[static_cast<std::size_t>(from)];
    if (press.to == RestGraph::kFinishes) return left == 1;
    return press.to >= 0 && to_finish_[static_cast<std::size_t>(press.to)] == left - 1;
  }

  // Whether a press from one rest state to another paints nothing while it could, or unpaints.
  bool Detour(int from, int to) const {
    const int before = Unpainted(board_, graph_.rests[static_cast<std::size_t>(from)]);
    const int after = Unpainted(board_, graph_.rests[static_cast<std::size_t>(to)]);
    if (after != before) return after > before;
    for (const RestGraph::Press& press : graph_.presses[static_cast<std::size_t>(from)]) {
      if (press.to >= 0 && Unpainted(board_, graph_.rests[static_cast<std::size_t>(press.to)]) < before) return true;
    }
    return false;
  }

  Best Route(int id) {
    if (const auto known = best_.find(id); known != best_.end()) return known->second;
    on_routes_.insert(id);
    Best best{std::numeric_limits<long>::max(), kNever, kNever, 0};
    for (const RestGraph::Press& press : graph_.presses[static_cast<std::size_t>(id)]) {
      if (!Shortest(id, press)) continue;
      if (press.to == RestGraph::kFinishes) {
        best = {std::min(best.slid, press.cells), 0, 0, best.routes + 1};
        continue;
      }
      const Best after = Route(press.to);
      const bool change = graph_.rests[static_cast<std::size_t>(press.to)].colour != graph_.rests[static_cast<std::size_t>(id)].colour;
      best.slid = std::min(best.slid, press.cells + after.slid);
      best.detours = std::min(best.detours, (Detour(id, press.to) ? 1 : 0) + after.detours);
      best.changes = std::min(best.changes, (change ? 1 : 0) + after.changes);
      best.routes = std::min<std::uint64_t>(best.routes + after.routes, std::uint64_t{1} << 40);
    }
    best_[id] = best;
    return best;
  }

  const Board& board_;
  const RestGraph& graph_;
  std::vector<int> to_finish_;
  std::map<int, Best> best_;
  std::set<int> on_routes_;
};

bool SameFault(const std::optional<levels::SlideFault>& a, const std::optional<levels::SlideFault>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->moves == b->moves && a->x == b->x && a->y == b->y && a->hit_cap == b->hit_cap;
}

bool SameDifficulty(const levels::Difficulty& a, const levels::Difficulty& b) {
  return a.par == b.par && a.slid == b.slid && a.states == b.states && a.traps == b.traps &&
         a.trap_exposure == b.trap_exposure && a.first_trap == b.first_trap && a.detours == b.detours &&
         a.colour_changes == b.colour_changes && a.solutions == b.solutions &&
         a.solutions_capped == b.solutions_capped && a.first_good == b.first_good && a.rating == b.rating;
}

bool SameRestCells(const std::vector<levels::RestCell>& a, const std::vector<levels::RestCell>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const levels::RestCell& p, const levels::RestCell& q) {
    return p.x == q.x && p.y == q.y && p.states == q.states && p.traps == q.traps && p.presses == q.presses;
  });
}

// The search by slide table against the same search playing every press frame by frame:
// the same answer, rest states, faults, log and every measure.
void ExpectSameAsFrameByFrame(const levels::Exploration& table, const levels::Exploration& steps) {
  if (table.status != steps.status || table.optimum != steps.optimum || table.solution != steps.solution) {
    Finding("the slide table and the frame-by-frame search disagree on the answer");
  }
  if (table.states != steps.states || table.traps != steps.traps || table.traps_known != steps.traps_known) {
    Finding("the slide table and the frame-by-frame search disagree on the rest states or traps");
  }
  if (!SameFault(table.leak, steps.leak) || !SameFault(table.endless, steps.endless)) {
    Finding("the slide table and the frame-by-frame search disagree on a slide's fault");
  }
  if (table.log.colours_carried != steps.log.colours_carried || table.log.painted_cell != steps.log.painted_cell ||
      table.log.all_painted != steps.log.all_painted) {
    Finding("the slide table and the frame-by-frame search disagree on what the slides did");
  }
  if (table.difficulty.has_value() != steps.difficulty.has_value() ||
      (table.difficulty && !SameDifficulty(*table.difficulty, *steps.difficulty))) {
    Finding("the slide table and the frame-by-frame search disagree on a measure");
  }
  if (!SameRestCells(table.rest_cells, steps.rest_cells)) {
    Finding("the slide table and the frame-by-frame search disagree on the rest cells");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Board board;
  board.columns = 1 + data[0] % kMostSide;
  board.rows = 1 + data[1] % kMostSide;
  const int start = data[2] % (board.columns * board.rows);
  std::size_t next = 3;
  for (int y = 0; y < board.rows; ++y) {
    std::string row;
    for (int x = 0; x < board.columns; ++x) {
      char cell = next < size ? kCells[data[next++] % kCells.size()] : '.';
      const bool target = kTargets.find(cell) != std::string_view::npos;
      if (target && board.targets.size() == kMostTargets) cell = '.';
      if (y * board.columns + x == start) cell = '@';
      if (kTargets.find(cell) != std::string_view::npos) board.targets.emplace_back(x, y);
      row += cell;
    }
    board.cells.push_back(row);
  }
  const State from{start % board.columns, start / board.columns, kRest, 0, 0};

  levels::LevelSource source;
  source.file = "fuzz.lvl";
  source.title = "fuzz";
  source.rows = board.cells;
  for (int y = 0; y < board.rows; ++y) source.row_lines.push_back(y + 1);
  const levels::LoadedBoard loaded = levels::LoadSource(source);
  const levels::Exploration found = levels::Explore(loaded, {});
  levels::SolverLimits frame_by_frame;
  frame_by_frame.frame_by_frame = true;
  ExpectSameAsFrameByFrame(found, levels::Explore(loaded, frame_by_frame));
  const std::optional<int> fewest = FewestMoves(board, from);
  if (found.status != levels::SolveStatus::kSolved && found.status != levels::SolveStatus::kUnsolvable) {
    Finding("the solver stopped without an answer");
  }
  if (fewest.has_value() != (found.status == levels::SolveStatus::kSolved)) {
    Finding(fewest ? "the plain search finishes the level, the solver does not" : "the solver finishes an unfinishable level");
  }
  if (!fewest) return 0;
  if (found.optimum != *fewest) {
    Finding("fewest moves: solver " + std::to_string(found.optimum) + ", plain search " + std::to_string(*fewest));
  }
  ExpectSolutionPlays(board, from, found.solution);
  if (!found.difficulty) Finding("the solver finished the level but measured nothing");
  const RestGraph graph = Rests(board, from);
  Measures(board, graph).ExpectMatch(*found.difficulty);
  return 0;
}
