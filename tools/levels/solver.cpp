// Breadth-first search over rest states, then a backward sweep from the finishing states to
// find the traps.
#include "solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <optional>
#include <vector>

#include "board/tiles.h"
#include "state_table.h"

namespace levels {
namespace {

constexpr std::int32_t kNoState = -1;  // refused, endless or finishing: no rest state follows
constexpr std::size_t kClockEvery = 1024;  // expansions between looks at the clock
constexpr int kBitsPerWord = 64;

struct Target {
  int x;
  int y;
  std::uint8_t colour;
};

// A rest state as words: the first holds cell and colour, the others the painted targets.
class StateCodec {
 public:
  explicit StateCodec(const TGameMap& map) {
    for (int x = 0; x <= map.Width; ++x) {
      for (int y = 0; y <= map.Height; ++y) {
        const std::uint8_t code = map.Tiles.At(x, y);
        if (IsTarget(code)) targets_.push_back({x, y, static_cast<std::uint8_t>(code - TileTarget)});
        if (IsPainted(code)) targets_.push_back({x, y, static_cast<std::uint8_t>(code - TilePainted)});
      }
    }
  }

  std::size_t Words() const { return 1 + (targets_.size() + kBitsPerWord - 1) / kBitsPerWord; }

  // The cell the player rests on in the state of key.
  static std::pair<int, int> Cell(std::span<const std::uint64_t> key) {
    return {static_cast<std::uint8_t>(key[0]), static_cast<std::uint8_t>(key[0] >> 8)};
  }

  void Encode(const TPlayer& player, const TGameMap& map, std::vector<std::uint64_t>& key) const {
    key.assign(Words(), 0);
    key[0] = player.X | (static_cast<std::uint64_t>(player.Y) << 8) | (static_cast<std::uint64_t>(player.Color) << 16);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      if (IsPainted(map.Tiles.At(targets_[i].x, targets_[i].y))) key[1 + i / kBitsPerWord] |= 1ULL << (i % kBitsPerWord);
    }
  }

  // Puts the player at rest and the targets as the key says; returns AllPainted's value.
  std::uint8_t Decode(std::span<const std::uint64_t> key, TPlayer& player, TGameMap& map) const {
    player.X = static_cast<std::uint8_t>(key[0]);
    player.Y = static_cast<std::uint8_t>(key[0] >> 8);
    player.Color = static_cast<std::uint8_t>(key[0] >> 16);
    player.VX = 0;
    player.VY = 0;
    std::size_t painted = 0;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      const bool on = (key[1 + i / kBitsPerWord] >> (i % kBitsPerWord)) & 1;
      painted += on ? 1 : 0;
      map.Tiles.Set(targets_[i].x, targets_[i].y, static_cast<std::uint8_t>((on ? TilePainted : TileTarget) + targets_[i].colour));
    }
    return painted == targets_.size() ? 1 : 0;
  }

 private:
  std::vector<Target> targets_;
};

class Search {
 public:
  Search(const LoadedBoard& board, const SolverLimits& limits)
      : limits_(limits), map_(board.map), codec_(board.map), table_(codec_.Words()), slider_(board.map) {
    std::vector<std::uint64_t> key;
    codec_.Encode(board.player, board.map, key);
    std::int32_t start = kNoState;
    Add(key, kNoState, Move::kLeft, start);
  }

  Exploration Run() {
    const auto began = std::chrono::steady_clock::now();
    slider_.SetDeadline(began + std::chrono::duration_cast<Slider::Clock::duration>(
                                    std::chrono::duration<double>(limits_.max_seconds)));
    result_.status = SolveStatus::kUnsolvable;
    for (std::uint32_t id = 0; id < links_.size(); ++id) {
      if (id % kClockEvery == 0 && Seconds(began) > limits_.max_seconds) {
        result_.status = SolveStatus::kTimeLimit;
        break;
      }
      if (const std::optional<SolveStatus> stop = Expand(id)) {
        result_.status = *stop;
        break;
      }
    }
    result_.states = links_.size();
    result_.bytes = BytesHeld();
    if (result_.status == SolveStatus::kUnsolvable) {
      result_.traps_known = true;
      if (finisher_ != kNoState) {
        Finish();
      } else {
        result_.traps = links_.size();
        MapRestCells(std::vector<bool>(links_.size(), false));
      }
    }
    result_.seconds = Seconds(began);
    return std::move(result_);
  }

 private:
  // Per rest state: how it was first reached and where each move leads.
  struct Links {
    std::int32_t parent;
    std::int32_t depth;
    std::array<std::int32_t, 4> next;
    Move via;
    bool finishes;  // some move from here enters the live exit
  };

  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }

  std::size_t BytesHeld() const {
    return sizeof(*this) + table_.BytesHeld() + links_.capacity() * sizeof(Links) + slider_.BytesHeld() +
           map_.Tiles.BytesHeld() + result_.log.painted_cell.capacity() / CHAR_BIT;
  }

  // Adds a rest state unless it is known; false when a new one would pass the state limit.
  bool Add(const std::vector<std::uint64_t>& key, std::int32_t parent, Move via, std::int32_t& id) {
    bool inserted = false;
    const std::uint32_t number = table_.Insert(key, inserted);
    if (inserted) {
      if (links_.size() >= limits_.max_states) return false;
      const std::int32_t depth = parent == kNoState ? 0 : links_[static_cast<std::size_t>(parent)].depth + 1;
      links_.push_back({parent, depth, {kNoState, kNoState, kNoState, kNoState}, via, false});
    }
    id = static_cast<std::int32_t>(number);
    return true;
  }

  // Plays the four moves from a rest state; says why the search must stop, if it must.
  std::optional<SolveStatus> Expand(std::uint32_t id) {
    std::vector<std::uint64_t> key;
    for (const player::Arrow& arrow : player::kArrows) {
      const Move move = arrow.direction;
      TPlayer player;
      std::uint8_t all_painted = codec_.Decode(table_.Key(id), player, map_);
      const SlideResult slide = slider_.Slide(player, map_, all_painted, move, &result_.log);
      if (slide.end == SlideEnd::kGaveUp) return SolveStatus::kTimeLimit;
      if (slide.left_board && !result_.leak) result_.leak = Fault(id, move, slide.edge_x, slide.edge_y, false);
      if (slide.end == SlideEnd::kEndless && !result_.endless) {
        result_.endless = Fault(id, move, player.X, player.Y, slide.hit_cap);
      }
      if (slide.end == SlideEnd::kLiveExit) {
        links_[id].finishes = true;
        if (finisher_ == kNoState) {
          finisher_ = static_cast<std::int32_t>(id);
          finishing_move_ = move;
        }
      }
      if (slide.end != SlideEnd::kRest) continue;
      codec_.Encode(player, map_, key);
      std::int32_t next = kNoState;
      if (!Add(key, static_cast<std::int32_t>(id), move, next)) return SolveStatus::kStateLimit;
      links_[id].next[static_cast<std::size_t>(move)] = next;
    }
    return std::nullopt;
  }

  std::string MovesTo(std::int32_t id) const {
    std::string moves;
    for (; links_[static_cast<std::size_t>(id)].parent != kNoState; id = links_[static_cast<std::size_t>(id)].parent) {
      moves += MoveLetter(links_[static_cast<std::size_t>(id)].via);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
  }

  SlideFault Fault(std::uint32_t id, Move move, int x, int y, bool hit_cap) const {
    return {MovesTo(static_cast<std::int32_t>(id)) + MoveLetter(move), x, y, hit_cap};
  }

  // States are expanded in order of depth, so the first state found with a finishing move
  // lies on a shortest solution. A trap is a state from which no finishing state can be
  // reached, found by walking the moves backwards from every finishing state.
  void Finish() {
    result_.status = SolveStatus::kSolved;
    result_.solution = MovesTo(finisher_) + MoveLetter(finishing_move_);
    result_.optimum = static_cast<int>(result_.solution.size());

    const std::size_t count = links_.size();
    std::vector<std::uint32_t> first(count + 1, 0);
    for (const Links& links : links_) {
      for (std::int32_t next : links.next) {
        if (next != kNoState) ++first[static_cast<std::size_t>(next) + 1];
      }
    }
    for (std::size_t i = 0; i < count; ++i) first[i + 1] += first[i];
    std::vector<std::uint32_t> from(first.back());
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t id = 0; id < count; ++id) {
      for (std::int32_t next : links_[id].next) {
        if (next != kNoState) from[fill[static_cast<std::size_t>(next)]++] = id;
      }
    }
    std::vector<bool> good(count, false);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t id = 0; id < count; ++id) {
      if (links_[id].finishes) {
        good[id] = true;
        queue.push_back(id);
      }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::uint32_t id = queue[head];
      for (std::uint32_t i = first[id]; i < first[id + 1]; ++i) {
        if (!good[from[i]]) {
          good[from[i]] = true;
          queue.push_back(from[i]);
        }
      }
    }
    result_.traps = count - queue.size();
    MapRestCells(good);
    result_.bytes += first.capacity() * sizeof(first[0]) + from.capacity() * sizeof(from[0]) +
                     fill.capacity() * sizeof(fill[0]) + good.capacity() / CHAR_BIT +
                     queue.capacity() * sizeof(queue[0]);
  }

  // Sums the rest states and traps per cell, and plays the four presses from the first
  // state on each cell; good tells per state whether the level can still be finished.
  void MapRestCells(const std::vector<bool>& good) {
    const auto rows = static_cast<std::size_t>(map_.Height) + 1;
    std::vector<std::int32_t> place(static_cast<std::size_t>(map_.Width + 1) * rows, kNoState);
    slider_.SetDeadline(Slider::Clock::time_point::max());
    for (std::uint32_t id = 0; id < links_.size(); ++id) {
      const auto [x, y] = StateCodec::Cell(table_.Key(id));
      std::int32_t& at = place[static_cast<std::size_t>(x) * rows + static_cast<std::size_t>(y)];
      if (at == kNoState) {
        at = static_cast<std::int32_t>(result_.rest_cells.size());
        result_.rest_cells.push_back({x, y, 0, 0, Presses(id, good)});
      }
      RestCell& cell = result_.rest_cells[static_cast<std::size_t>(at)];
      ++cell.states;
      if (!good[id]) ++cell.traps;
    }
  }

  std::array<PressOutcome, 4> Presses(std::uint32_t id, const std::vector<bool>& good) {
    std::array<PressOutcome, 4> presses{};
    for (const player::Arrow& arrow : player::kArrows) {
      TPlayer player;
      std::uint8_t all_painted = codec_.Decode(table_.Key(id), player, map_);
      const SlideResult slide = slider_.Slide(player, map_, all_painted, arrow.direction);
      const std::int32_t next = links_[id].next[static_cast<std::size_t>(arrow.direction)];
      PressOutcome& outcome = presses[static_cast<std::size_t>(arrow.direction)];
      if (slide.left_board) {
        outcome = PressOutcome::kLeaves;
      } else if (slide.end == SlideEnd::kLiveExit) {
        outcome = PressOutcome::kFinishes;
      } else if (slide.end == SlideEnd::kEndless) {
        outcome = PressOutcome::kEndless;
      } else if (next != kNoState) {
        outcome = good[static_cast<std::size_t>(next)] ? PressOutcome::kGood : PressOutcome::kTrap;
      } else {
        outcome = PressOutcome::kRefused;
      }
    }
    return presses;
  }

  SolverLimits limits_;
  TGameMap map_;
  StateCodec codec_;
  StateTable table_;
  Slider slider_;
  std::vector<Links> links_;
  std::int32_t finisher_ = kNoState;
  Move finishing_move_ = Move::kLeft;
  Exploration result_;
};

}  // namespace

Exploration Explore(const LoadedBoard& board, const SolverLimits& limits) {
  if (!board.has_start) {
    Exploration result;
    result.status = SolveStatus::kNoStart;
    return result;
  }
  return Search(board, limits).Run();
}

}  // namespace levels
