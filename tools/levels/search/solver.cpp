// Breadth-first search over rest states into a graph of presses; the measure's backward
// sweep from the finishing states then finds the traps.
#include "solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <climits>
#include <optional>
#include <vector>

#include "board/tiles.h"
#include "rest_graph.h"
#include "slide_table.h"
#include "state_table.h"

namespace levels {
namespace {

constexpr std::int32_t kNoState = -1;  // the start's parent, or no finishing state found yet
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
  // The targets in the order of TargetCells, so a slide's summary names their bits.
  explicit StateCodec(const TGameMap& map) {
    for (const auto& [x, y] : TargetCells(map)) {
      const std::uint8_t code = map.Tiles.At(x, y);
      targets_.push_back({x, y, static_cast<std::uint8_t>(IsTarget(code) ? code - TileTarget : code - TilePainted)});
    }
  }

  std::size_t Words() const { return 1 + (targets_.size() + kBitsPerWord - 1) / kBitsPerWord; }

  // The cell the player rests on in the state of key.
  static std::pair<int, int> Cell(std::span<const std::uint64_t> key) {
    return {static_cast<std::uint8_t>(key[0]), static_cast<std::uint8_t>(key[0] >> 8)};
  }

  std::uint8_t Colour(std::span<const std::uint64_t> key) const { return static_cast<std::uint8_t>(key[0] >> 16); }

  // The first word for the player at rest on (x, y) carrying colour.
  static std::uint64_t Place(int x, int y, std::uint8_t colour) {
    return static_cast<std::uint64_t>(x) | (static_cast<std::uint64_t>(y) << 8) | (static_cast<std::uint64_t>(colour) << 16);
  }

  static bool Painted(std::span<const std::uint64_t> key, std::int32_t target) {
    const auto i = static_cast<std::size_t>(target);
    return (key[1 + i / kBitsPerWord] >> (i % kBitsPerWord)) & 1;
  }

  static void Flip(std::span<std::uint64_t> key, std::int32_t target) {
    const auto i = static_cast<std::size_t>(target);
    key[1 + i / kBitsPerWord] ^= 1ULL << (i % kBitsPerWord);
  }

  std::uint32_t Unpainted(std::span<const std::uint64_t> key) const {
    std::size_t painted = 0;
    for (std::size_t word = 1; word < key.size(); ++word) painted += static_cast<std::size_t>(std::popcount(key[word]));
    return static_cast<std::uint32_t>(targets_.size() - painted);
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

}  // namespace

class RestSearch::Impl {
 public:
  Impl(const LoadedBoard& board, const SolverLimits& limits)
      : limits_(limits), map_(board.map), codec_(board.map), table_(codec_.Words()), slider_(board.map) {
    if (!limits.frame_by_frame) slides_.emplace(board.map);
    std::vector<std::uint64_t> key;
    codec_.Encode(board.player, board.map, key);
    std::int32_t start = kNoState;
    Add(key, kNoState, Move::kLeft, start);
  }

  SearchResult Run() {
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
      }
    }
    result_.seconds = Seconds(began);
    return std::move(result_);
  }

  const RestGraph& Graph() const { return graph_; }

  // Sums the rest states and traps per cell, and plays the four presses from the first
  // state on each cell; finishable tells per state whether the level can still be finished.
  std::vector<RestCell> MapRestCells(const std::vector<bool>& finishable) {
    std::vector<RestCell> cells;
    const auto rows = static_cast<std::size_t>(map_.Height) + 1;
    std::vector<std::int32_t> place(static_cast<std::size_t>(map_.Width + 1) * rows, kNoState);
    slider_.SetDeadline(Slider::Clock::time_point::max());
    for (std::uint32_t id = 0; id < links_.size(); ++id) {
      const auto [x, y] = StateCodec::Cell(table_.Key(id));
      std::int32_t& at = place[static_cast<std::size_t>(x) * rows + static_cast<std::size_t>(y)];
      if (at == kNoState) {
        at = static_cast<std::int32_t>(cells.size());
        cells.push_back({x, y, 0, 0, Presses(id, finishable)});
      }
      RestCell& cell = cells[static_cast<std::size_t>(at)];
      ++cell.states;
      if (!finishable[id]) ++cell.traps;
    }
    return cells;
  }

 private:
  // Per rest state: how it was first reached; where its moves lead is in graph_.
  struct Links {
    std::int32_t parent;
    Move via;
  };

  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }

  std::size_t BytesHeld() const {
    return sizeof(*this) + table_.BytesHeld() + links_.capacity() * sizeof(Links) +
           graph_.states.capacity() * sizeof(RestGraph::State) + slider_.BytesHeld() +
           (slides_ ? slides_->BytesHeld() : 0) +
           map_.Tiles.BytesHeld() + result_.log.painted_cell.capacity() / CHAR_BIT;
  }

  // Adds a rest state unless it is known; false when a new one would pass the state limit.
  bool Add(const std::vector<std::uint64_t>& key, std::int32_t parent, Move via, std::int32_t& id) {
    bool inserted = false;
    const std::uint32_t number = table_.Insert(key, inserted);
    if (inserted) {
      if (links_.size() >= limits_.max_states) return false;
      RestGraph::State state;
      state.depth = parent == kNoState ? 0 : graph_.states[static_cast<std::size_t>(parent)].depth + 1;
      state.unpainted = codec_.Unpainted(key);
      state.colour = codec_.Colour(key);
      graph_.states.push_back(state);
      links_.push_back({parent, via});
    }
    id = static_cast<std::int32_t>(number);
    return true;
  }

  // Plays the four moves from a rest state; says why the search must stop, if it must.
  std::optional<SolveStatus> Expand(std::uint32_t id) {
    std::vector<std::uint64_t>& key = scratch_key_;
    for (const player::Arrow& arrow : player::kArrows) {
      const Move move = arrow.direction;
      int x = 0;
      int y = 0;
      const SlideResult slide = Press(id, move, key, x, y);
      if (slide.end == SlideEnd::kGaveUp) return SolveStatus::kTimeLimit;
      if (slide.left_board && !result_.leak) result_.leak = Fault(id, move, slide.edge_x, slide.edge_y, false);
      if (slide.end == SlideEnd::kEndless && !result_.endless) result_.endless = Fault(id, move, x, y, slide.hit_cap);
      const auto index = static_cast<std::size_t>(move);
      if (slide.end == SlideEnd::kEndless) graph_.states[id].next[index] = RestGraph::kEndless;
      if (slide.end == SlideEnd::kLiveExit) {
        graph_.states[id].next[index] = RestGraph::kFinishes;
        graph_.states[id].cells[index] = static_cast<std::uint32_t>(slide.frames);  // the last frame enters the exit
        if (finisher_ == kNoState) {
          finisher_ = static_cast<std::int32_t>(id);
          finishing_move_ = move;
        }
      }
      if (slide.end != SlideEnd::kRest) continue;
      std::int32_t next = kNoState;
      if (!Add(key, static_cast<std::int32_t>(id), move, next)) return SolveStatus::kStateLimit;
      graph_.states[id].next[index] = next;
      graph_.states[id].cells[index] = static_cast<std::uint32_t>(slide.frames - 1);  // the last frame meets the wall
    }
    return std::nullopt;
  }

  // One press from the rest state id: how the slide ended, the state it rests in (key, when
  // it rests) and where the player was when it ended (x, y). By the slide's summary unless
  // there is none that holds for every colour and paint, or the search is frame by frame.
  SlideResult Press(std::uint32_t id, Move move, std::vector<std::uint64_t>& key, int& x, int& y) {
    if (slides_) {
      const auto [from_x, from_y] = StateCodec::Cell(table_.Key(id));
      const SlideSummary& summary = slides_->At(from_x, from_y, move);
      if (summary.kind != SlideSummary::Kind::kStepped) return PressByTable(id, summary, key, x, y);
    }
    TPlayer player;
    std::uint8_t all_painted = codec_.Decode(table_.Key(id), player, map_);
    const SlideResult slide = slider_.Slide(player, map_, all_painted, move, &result_.log);
    x = player.X;
    y = player.Y;
    if (slide.end == SlideEnd::kRest) codec_.Encode(player, map_, key);
    return slide;
  }

  // The summary's passes played on the state's colour and painted targets, in order, with
  // the log kept as the step keeps it after every step that moves.
  SlideResult PressByTable(std::uint32_t id, const SlideSummary& summary, std::vector<std::uint64_t>& key, int& x,
                           int& y) {
    SlideResult result;
    if (summary.kind == SlideSummary::Kind::kRefused) return result;
    const std::span<const std::uint64_t> from = table_.Key(id);
    key.assign(from.begin(), from.end());
    std::uint8_t colour = codec_.Colour(key);
    std::uint32_t unpainted = graph_.states[id].unpainted;
    SlideLog& log = result_.log;
    const std::size_t rows = static_cast<std::size_t>(map_.Height) + 1;
    const std::size_t cells = static_cast<std::size_t>(map_.Width + 1) * rows;
    if (log.painted_cell.size() != cells) log.painted_cell.resize(cells, false);
    const auto note = [&] {
      log.colours_carried |= 1u << std::min<unsigned>(colour, kColorCount);
      if (unpainted == 0) log.all_painted = true;
    };
    const SlidePass* pass = slides_->Passes().data() + summary.first;
    const SlidePass* const end = pass + summary.count;
    if (pass == end || pass->frame != 1) note();  // the first step keeps the colour and paint
    for (; pass != end; ++pass) {
      if (pass->kind == SlidePass::Kind::kPot) {
        colour = pass->colour;
      } else if (pass->kind == SlidePass::Kind::kTarget) {
        const bool painted = StateCodec::Painted(key, pass->target);
        if (!painted && colour == pass->colour) {
          StateCodec::Flip(key, pass->target);
          --unpainted;
          log.painted_cell[static_cast<std::size_t>(pass->x) * rows + pass->y] = true;
        } else if (painted && colour != ColorNone && colour != pass->colour) {
          StateCodec::Flip(key, pass->target);
          ++unpainted;
        }
      }
      note();
      if (pass->kind == SlidePass::Kind::kExit && unpainted == 0) {
        result.end = SlideEnd::kLiveExit;
        result.frames = pass->frame;
        x = pass->x;
        y = pass->y;
        return result;
      }
    }
    x = summary.x;
    y = summary.y;
    result.frames = summary.frames;
    if (summary.kind == SlideSummary::Kind::kEndless) {
      result.end = SlideEnd::kEndless;
      return result;
    }
    result.end = SlideEnd::kRest;
    if (summary.leaves) {
      result.left_board = true;
      result.edge_x = x;
      result.edge_y = y;
    }
    key[0] = StateCodec::Place(x, y, colour);
    return result;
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
  // lies on a shortest solution.
  void Finish() {
    result_.status = SolveStatus::kSolved;
    result_.solution = MovesTo(finisher_) + MoveLetter(finishing_move_);
    result_.optimum = static_cast<int>(result_.solution.size());
  }

  // The graph knows where each press leads; only whether a slide left the board needs the
  // slide played again.
  std::array<PressOutcome, 4> Presses(std::uint32_t id, const std::vector<bool>& finishable) {
    std::array<PressOutcome, 4> presses{};
    for (const player::Arrow& arrow : player::kArrows) {
      const auto index = static_cast<std::size_t>(arrow.direction);
      const std::int32_t next = graph_.states[id].next[index];
      TPlayer player;
      std::uint8_t all_painted = codec_.Decode(table_.Key(id), player, map_);
      const SlideResult slide = slider_.Slide(player, map_, all_painted, arrow.direction);
      if (slide.left_board) {
        presses[index] = PressOutcome::kLeaves;
      } else if (next == RestGraph::kFinishes) {
        presses[index] = PressOutcome::kFinishes;
      } else if (next == RestGraph::kEndless) {
        presses[index] = PressOutcome::kEndless;
      } else if (next >= 0) {
        presses[index] = finishable[static_cast<std::size_t>(next)] ? PressOutcome::kGood : PressOutcome::kTrap;
      } else {
        presses[index] = PressOutcome::kRefused;
      }
    }
    return presses;
  }

  SolverLimits limits_;
  TGameMap map_;
  StateCodec codec_;
  StateTable table_;
  Slider slider_;
  std::optional<SlideTable> slides_;  // none when the search plays every press frame by frame
  std::vector<std::uint64_t> scratch_key_;  // the state a press leads to, reused by every press
  std::vector<Links> links_;
  RestGraph graph_;  // numbered as links_ and the table's keys
  std::int32_t finisher_ = kNoState;
  Move finishing_move_ = Move::kLeft;
  SearchResult result_;
};

RestSearch::RestSearch(const LoadedBoard& board, const SolverLimits& limits)
    : impl_(std::make_unique<Impl>(board, limits)) {}

RestSearch::~RestSearch() = default;

SearchResult RestSearch::Run() { return impl_->Run(); }

const RestGraph& RestSearch::Graph() const { return impl_->Graph(); }

std::vector<RestCell> RestSearch::MapRestCells(const std::vector<bool>& finishable) {
  return impl_->MapRestCells(finishable);
}

}  // namespace levels
