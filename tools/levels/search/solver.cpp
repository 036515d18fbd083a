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
#include "layered_states.h"
#include "slide_table.h"
#include "state_table.h"

namespace levels {
namespace {

constexpr std::int32_t kNoState = -1;  // no finishing state found yet
constexpr std::size_t kClockEvery = 1024;  // expansions between looks at the clock
constexpr std::size_t kMoves = player::kArrows.size();
constexpr std::size_t kStatesPerCell = 4;  // what the index is first sized for

struct Target {
  int x;
  int y;
  std::uint8_t colour;
};

// A rest state as words. The first holds the cell (x * (Height + 1) + y), the colour and the
// first kPaintInFirst targets' paint, so that a level of up to that many targets has keys of
// one word; the targets past them take whole words after it.
class StateCodec {
 public:
  static constexpr std::size_t kPaintInFirst = 40;
  static constexpr std::size_t kBitsPerWord = 64;
  static constexpr int kCellShift = static_cast<int>(kPaintInFirst) + 3;  // 16 bits of cell: at most 256 x 256

  // The targets in the order of TargetCells, so a slide's summary names their bits.
  explicit StateCodec(const TGameMap& map) : rows_(static_cast<std::size_t>(map.Height) + 1) {
    for (const auto& [x, y] : TargetCells(map)) {
      const std::uint8_t code = map.Tiles.At(x, y);
      targets_.push_back({x, y, static_cast<std::uint8_t>(IsTarget(code) ? code - TileTarget : code - TilePainted)});
    }
  }

  std::size_t Words() const {
    const std::size_t beyond = targets_.size() > kPaintInFirst ? targets_.size() - kPaintInFirst : 0;
    return 1 + (beyond + kBitsPerWord - 1) / kBitsPerWord;
  }
  std::size_t Targets() const { return targets_.size(); }

  static std::size_t Cell(const std::uint64_t* key) { return static_cast<std::size_t>(key[0] >> kCellShift); }
  static std::uint8_t Colour(const std::uint64_t* key) {
    return static_cast<std::uint8_t>((key[0] >> kColourShift) & kColourMask);
  }
  std::pair<int, int> Place(std::size_t cell) const {
    return {static_cast<int>(cell / rows_), static_cast<int>(cell % rows_)};
  }

  // The first word's cell replaced, its colour and paint kept.
  static std::uint64_t Moved(std::uint64_t first, std::size_t cell) {
    return (first & ((1ULL << kCellShift) - 1)) | (static_cast<std::uint64_t>(cell) << kCellShift);
  }

  // The first word's cell and colour replaced, its paint kept.
  static std::uint64_t Placed(std::uint64_t first, std::size_t cell, std::uint8_t colour) {
    return (first & kPaintMask) | (static_cast<std::uint64_t>(colour) << kColourShift) |
           (static_cast<std::uint64_t>(cell) << kCellShift);
  }

  static bool Painted(const std::uint64_t* key, std::int32_t target) {
    const auto [word, bit] = Bit(target);
    return (key[word] >> bit) & 1;
  }

  static void Flip(std::uint64_t* key, std::int32_t target) {
    const auto [word, bit] = Bit(target);
    key[word] ^= 1ULL << bit;
  }

  std::uint32_t Unpainted(const std::uint64_t* key) const {
    std::size_t painted = static_cast<std::size_t>(std::popcount(key[0] & kPaintMask));
    for (std::size_t word = 1; word < Words(); ++word) painted += static_cast<std::size_t>(std::popcount(key[word]));
    return static_cast<std::uint32_t>(targets_.size() - painted);
  }

  void Encode(const TPlayer& player, const TGameMap& map, std::uint64_t* key) const {
    std::fill(key, key + Words(), 0);
    key[0] = Placed(0, static_cast<std::size_t>(player.X) * rows_ + player.Y, player.Color);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      if (IsPainted(map.Tiles.At(targets_[i].x, targets_[i].y))) Flip(key, static_cast<std::int32_t>(i));
    }
  }

  // Puts the player at rest and the targets as the key says; returns AllPainted's value.
  std::uint8_t Decode(const std::uint64_t* key, TPlayer& player, TGameMap& map) const {
    const auto [x, y] = Place(Cell(key));
    player.X = static_cast<std::uint8_t>(x);
    player.Y = static_cast<std::uint8_t>(y);
    player.Color = Colour(key);
    player.VX = 0;
    player.VY = 0;
    std::size_t painted = 0;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      const bool on = Painted(key, static_cast<std::int32_t>(i));
      painted += on ? 1 : 0;
      map.Tiles.Set(targets_[i].x, targets_[i].y, static_cast<std::uint8_t>((on ? TilePainted : TileTarget) + targets_[i].colour));
    }
    return painted == targets_.size() ? 1 : 0;
  }

 private:
  static constexpr int kColourShift = static_cast<int>(kPaintInFirst);
  static constexpr std::uint64_t kColourMask = 7;  // colours 0 to kColorCount
  static constexpr std::uint64_t kPaintMask = (1ULL << kPaintInFirst) - 1;

  static std::pair<std::size_t, int> Bit(std::int32_t target) {
    const auto i = static_cast<std::size_t>(target);
    if (i < kPaintInFirst) return {0, static_cast<int>(i)};
    return {1 + (i - kPaintInFirst) / kBitsPerWord, static_cast<int>((i - kPaintInFirst) % kBitsPerWord)};
  }

  std::size_t rows_;
  std::vector<Target> targets_;
};

}  // namespace

class RestSearch::Impl {
 public:
  Impl(const LoadedBoard& board, const SolverLimits& limits)
      : limits_(limits),
        map_(board.map),
        codec_(board.map),
        key_(codec_.Words()),
        cells_(static_cast<std::size_t>(map_.Width + 1) * (static_cast<std::size_t>(map_.Height) + 1)) {
    if (limits.frame_by_frame) {
      slider_.emplace(board.map);
    } else {
      slides_.emplace(board.map);
    }
    if (slides_ && codec_.Words() == 1) {
      quiet_slides_ = &*slides_;
      layered_.emplace(cells_, StateCodec::kCellShift, MostStates(limits));
    } else {
      table_.emplace(codec_.Words(), ExpectedStates(board.map), MostStates(limits));
    }
    result_.log.painted_cell.resize(cells_, false);
    graph_.SetPressCells([this](std::uint32_t state, std::size_t move) { return PressCells(state, move); });
    codec_.Encode(board.player, board.map, key_.data());
    std::int32_t start = kNoState;
    Add(key_.data(), codec_.Unpainted(key_.data()), 0, start);
  }

  SearchResult Run() {
    const auto began = std::chrono::steady_clock::now();
    deadline_ = began + std::chrono::duration_cast<Slider::Clock::duration>(
                            std::chrono::duration<double>(limits_.max_seconds));
    if (slider_) slider_->SetDeadline(deadline_);
    result_.status = SolveStatus::kUnsolvable;
    for (std::uint32_t id = 0; id < graph_.Size(); ++id) {
      if (id % kClockEvery == 0 && Seconds(began) > limits_.max_seconds) {
        result_.status = SolveStatus::kTimeLimit;
        break;
      }
      if (const std::optional<SolveStatus> stop = Expand(id)) {
        result_.status = *stop;
        break;
      }
    }
    result_.states = graph_.Size();
    // The most held at once: the table at its peak, beside everything else as it ends.
    result_.bytes = std::max(earlier_peak_, IndexPeakBytes() + BytesHeld() - IndexBytesHeld());
    if (layered_) layered_->DropIndex();
    if (table_) table_->DropIndex();
    if (slides_) slides_->DropSteps();
    deadline_ = Slider::Clock::time_point::max();  // presses played again from here on run to their end
    if (slider_) slider_->SetDeadline(deadline_);
    if (result_.status == SolveStatus::kUnsolvable) {
      result_.traps_known = true;
      if (finisher_ != kNoState) {
        Finish();
      } else {
        result_.traps = graph_.Size();
      }
    }
    result_.seconds = Seconds(began);
    return std::move(result_);
  }

  const RestGraph& Graph() const { return graph_; }

  std::size_t BytesHeld() const {
    return sizeof(*this) + IndexBytesHeld() + graph_.BytesHeld() + (slider_ ? slider_->BytesHeld() : 0) +
           (slides_ ? slides_->BytesHeld() : 0) + map_.Tiles.BytesHeld() + key_.capacity() * sizeof(std::uint64_t) +
           result_.log.painted_cell.capacity() / CHAR_BIT;
  }

  // Sums the rest states and traps per cell, and plays the four presses from the first
  // state on each cell; finishable tells per state whether the level can still be finished.
  std::vector<RestCell> MapRestCells(const std::vector<bool>& finishable) {
    std::vector<RestCell> cells;
    std::vector<std::int32_t> place(cells_, kNoState);
    for (std::uint32_t id = 0; id < graph_.Size(); ++id) {
      const std::size_t cell = StateCodec::Cell(KeyOf(id));
      std::int32_t& at = place[cell];
      if (at == kNoState) {
        at = static_cast<std::int32_t>(cells.size());
        const auto [x, y] = codec_.Place(cell);
        cells.push_back({x, y, 0, 0, Presses(id, finishable)});
      }
      RestCell& rest = cells[static_cast<std::size_t>(at)];
      ++rest.states;
      if (!finishable[id]) ++rest.traps;
    }
    return cells;
  }

 private:
  // Where a press ended, beside how: the cell the player was on (x, y) and, when it rests,
  // the targets then not painted; the state it rests in is in key_.
  struct Landing {
    int x = 0;
    int y = 0;
    std::uint32_t unpainted = 0;
  };

  // The rest state a press starts from, read once for its four presses.
  struct From {
    const std::uint64_t* key;
    std::size_t cell;
    std::uint32_t unpainted;
  };

  From FromState(std::uint32_t id) const {
    const std::uint64_t* key = KeyOf(id);
    return {key, StateCodec::Cell(key), graph_.Unpainted(id)};
  }

  // Rest states are about as many as the cells the player can rest on, each with a few
  // colours and paints; the index starts at that, and doubles past it as it must.
  static std::size_t ExpectedStates(const TGameMap& map) {
    return static_cast<std::size_t>(map.Width + 1) * (static_cast<std::size_t>(map.Height) + 1) * kStatesPerCell;
  }

  // The search numbers one state past its limit before it sees it must stop.
  static std::size_t MostStates(const SolverLimits& limits) {
    return std::max(limits.max_states, limits.max_states + 1);
  }

  static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  }

  // The slider for presses played step by step, made the first time one is.
  Slider& StepSlider() {
    if (!slider_) {
      slider_.emplace(map_);
      slider_->SetDeadline(deadline_);
    }
    return *slider_;
  }

  const std::uint64_t* KeyOf(std::uint32_t id) const { return layered_ ? layered_->Key(id) : table_->Key(id); }
  std::size_t IndexBytesHeld() const { return layered_ ? layered_->BytesHeld() : table_->BytesHeld(); }
  std::size_t IndexPeakBytes() const { return layered_ ? layered_->PeakBytes() : table_->PeakBytes(); }

  // From here on the states are hashed: the same keys under the same numbers, in a table
  // that costs little for layers of few states. What the rows held counts toward the peak.
  void HashStates() {
    StateTable table(1, layered_->Size() * 2, MostStates(limits_));
    bool inserted = false;
    for (std::uint32_t id = 0; id < layered_->Size(); ++id) table.Insert(layered_->Key(id), inserted);
    earlier_peak_ = std::max(earlier_peak_, layered_->PeakBytes() + table.PeakBytes() + BytesHeld() - IndexBytesHeld());
    table_.emplace(std::move(table));
    layered_.reset();
  }

  // A quiet press's rest state, in the layer it began in: found without hashing.
  [[gnu::always_inline]] bool AddInLayer(std::uint32_t layer, std::size_t cell, std::uint64_t key, std::uint32_t unpainted,
                                         std::int32_t depth, std::int32_t& id) {
    bool inserted = false;
    const std::uint32_t number = layered_->Insert(layer, layered_->Rest(cell), key, inserted);
    if (inserted) {
      if (graph_.Size() >= limits_.max_states) return false;
      graph_.Add(depth, unpainted, StateCodec::Colour(&key));
    }
    id = static_cast<std::int32_t>(number);
    return true;
  }

  // Adds a rest state unless it is known; false when a new one would pass the state limit.
  [[gnu::always_inline]] bool Add(const std::uint64_t* key, std::uint32_t unpainted, std::int32_t depth, std::int32_t& id) {
    bool inserted = false;
    const std::uint32_t number = layered_ ? layered_->Insert(key, inserted) : table_->Insert(key, inserted);
    if (inserted) {
      if (graph_.Size() >= limits_.max_states) return false;
      graph_.Add(depth, unpainted, StateCodec::Colour(key));
    }
    id = static_cast<std::int32_t>(number);
    return true;
  }

  // Plays the four moves from a rest state; says why the search must stop, if it must.
  std::optional<SolveStatus> Expand(std::uint32_t id) {
    while (graph_.FirstAtDepth(depth_ + 1) <= id) ++depth_;  // states are expanded in the order found
    const std::int32_t depth = depth_;
    if (layered_ && layered_->Sparse()) HashStates();  // before the state's key is read: it moves
    const From from = FromState(id);
    RestGraph::Next& nexts = graph_.NextToSet(id);  // the record stays put while states are added
    std::optional<SolveStatus> stop;
    if (quiet_slides_) {
      // Refused presses are left out of the loop and quiet ones played in place, so that the
      // only test per press is whether it is loud, which few are.
      const SlideTable::CellPresses& presses = quiet_slides_->PressesFrom(from.cell);
      const std::uint32_t layer = layered_ ? layered_->LayerOf(id, from.key[0]) : 0;
      if (presses.quiet) NoteStart(from);
      for (unsigned moves = presses.quiet | presses.loud; moves && !stop; moves &= moves - 1) {
        const auto index = static_cast<std::size_t>(std::countr_zero(moves));
        if ((presses.loud >> index) & 1) {
          stop = PressLoudly(id, from, depth, index, nexts[index]);
        } else {
          const std::uint32_t to = presses.quiet_to[index];
          key_[0] = StateCodec::Moved(from.key[0], to);
          const bool added = layered_ ? AddInLayer(layer, to, key_[0], from.unpainted, depth + 1, nexts[index])
                                      : Add(key_.data(), from.unpainted, depth + 1, nexts[index]);
          if (!added) stop = SolveStatus::kStateLimit;
        }
      }
    } else {
      for (std::size_t index = 0; index < kMoves && !stop; ++index) stop = PressLoudly(id, from, depth, index, nexts[index]);
    }
    return stop;
  }

  // A press that is not quiet, by the slide's summary or step by step: where it leads set in
  // next, the faults and the finisher noted; says why the search must stop, if it must.
  std::optional<SolveStatus> PressLoudly(std::uint32_t id, const From& from, std::int32_t depth, std::size_t index,
                                         std::int32_t& next) {
    const auto move = static_cast<Move>(index);
    Landing landing;
    const SlideResult slide = Press(from, index, &result_.log, landing);
    if (slide.end == SlideEnd::kGaveUp) return SolveStatus::kTimeLimit;
    if (slide.left_board && !result_.leak) result_.leak = Fault(id, move, slide.edge_x, slide.edge_y, false);
    if (slide.end == SlideEnd::kEndless) {
      if (!result_.endless) result_.endless = Fault(id, move, landing.x, landing.y, slide.hit_cap);
      next = RestGraph::kEndless;
    }
    if (slide.end == SlideEnd::kLiveExit) {
      next = RestGraph::kFinishes;
      if (finisher_ == kNoState) {
        finisher_ = static_cast<std::int32_t>(id);
        finishing_move_ = move;
      }
    }
    if (slide.end != SlideEnd::kRest) return std::nullopt;
    if (!Add(key_.data(), landing.unpainted, depth + 1, next)) return SolveStatus::kStateLimit;
    return std::nullopt;
  }

  // A quiet press's slide keeps the colour and the paint the state began with, as the log
  // notes after every step; once for a state's quiet presses.
  void NoteStart(const From& from) {
    result_.log.colours_carried |= 1u << std::min<unsigned>(StateCodec::Colour(from.key), kColorCount);
    if (from.unpainted == 0) result_.log.all_painted = true;
  }

  // One press from the rest state id: how the slide ended and where (landing), with the
  // state it rests in put in key_ when it rests. By the slide's summary unless there is
  // none that holds for every colour and paint, or the search is frame by frame. log, when
  // given, gathers what the slide did.
  SlideResult Press(const From& from, std::size_t move, SlideLog* log, Landing& landing) {
    if (slides_) {
      const SlideSummary& summary = slides_->At(from.cell, move);
      if (summary.kind != SlideSummary::Kind::kStepped) return PressByTable(from, summary, log, landing);
    }
    return PressByStep(from, move, log, landing);
  }

  SlideResult PressByStep(const From& from, std::size_t move, SlideLog* log, Landing& landing) {
    TPlayer player;
    std::uint8_t all_painted = codec_.Decode(from.key, player, map_);
    const SlideResult slide = StepSlider().Slide(player, map_, all_painted, static_cast<Move>(move), log);
    landing.x = player.X;
    landing.y = player.Y;
    if (slide.end == SlideEnd::kRest) {
      codec_.Encode(player, map_, key_.data());
      landing.unpainted = codec_.Unpainted(key_.data());
    }
    return slide;
  }

  // The summary's passes played on the state's colour and painted targets, in order, with
  // the log kept as the step keeps it after every step that moves.
  SlideResult PressByTable(const From& from, const SlideSummary& summary, SlideLog* log, Landing& landing) {
    SlideResult result;
    if (summary.kind == SlideSummary::Kind::kRefused) return result;
    std::uint64_t* key = key_.data();
    if (key_.size() == 1) {
      key[0] = from.key[0];
    } else {
      std::copy(from.key, from.key + key_.size(), key);
    }
    std::uint8_t colour = StateCodec::Colour(key);
    std::uint32_t unpainted = from.unpainted;
    unsigned carried = 0;
    bool all_painted = false;
    const auto note = [&] {
      carried |= 1u << std::min<unsigned>(colour, kColorCount);
      all_painted = all_painted || unpainted == 0;
    };
    const auto noted = [&] {
      if (!log) return;
      log->colours_carried |= carried;
      if (all_painted) log->all_painted = true;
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
          if (log) log->painted_cell[static_cast<std::size_t>(pass->x) * (map_.Height + 1u) + pass->y] = true;
        } else if (painted && colour != ColorNone && colour != pass->colour) {
          StateCodec::Flip(key, pass->target);
          ++unpainted;
        }
      }
      note();
      if (pass->kind == SlidePass::Kind::kExit && unpainted == 0) {
        noted();
        result.end = SlideEnd::kLiveExit;
        result.frames = pass->frame;
        landing.x = pass->x;
        landing.y = pass->y;
        return result;
      }
    }
    noted();
    landing.x = summary.x;
    landing.y = summary.y;
    result.frames = summary.frames;
    if (summary.kind == SlideSummary::Kind::kEndless) {
      result.end = SlideEnd::kEndless;
      return result;
    }
    result.end = SlideEnd::kRest;
    if (summary.leaves) {
      result.left_board = true;
      result.edge_x = landing.x;
      result.edge_y = landing.y;
    }
    key[0] = StateCodec::Placed(key[0], static_cast<std::size_t>(landing.x) * (map_.Height + 1u) + landing.y, colour);
    landing.unpainted = unpainted;
    return result;
  }

  // The cells a press slides over, played again: to the wall it meets, or into the exit.
  std::uint32_t PressCells(std::uint32_t id, std::size_t move) {
    Landing landing;
    const SlideResult slide = Press(FromState(id), move, nullptr, landing);
    return static_cast<std::uint32_t>(slide.end == SlideEnd::kLiveExit ? slide.frames : slide.frames - 1);
  }

  // The moves from the start to state id. The search keeps no way back: a state's first
  // finder is the first state one press nearer the start, in the order they were expanded,
  // with a press to it, and its move the first such press in the order of the arrows.
  std::string MovesTo(std::uint32_t id) const {
    std::string moves;
    for (std::int32_t depth = graph_.Depth(id); depth > 0; --depth) {
      const std::uint32_t last = graph_.FirstAtDepth(depth);
      bool found = false;
      for (std::uint32_t from = graph_.FirstAtDepth(depth - 1); from < last && !found; ++from) {
        const RestGraph::Next& next = graph_.NextOf(from);
        for (std::size_t move = 0; move < kMoves && !found; ++move) {
          if (next[move] != static_cast<std::int32_t>(id)) continue;
          moves += MoveLetter(static_cast<Move>(move));
          id = from;
          found = true;
        }
      }
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
  }

  SlideFault Fault(std::uint32_t id, Move move, int x, int y, bool hit_cap) const {
    return {MovesTo(id) + MoveLetter(move), x, y, hit_cap};
  }

  // States are expanded in order of depth, so the first state found with a finishing move
  // lies on a shortest solution.
  void Finish() {
    result_.status = SolveStatus::kSolved;
    result_.solution = MovesTo(static_cast<std::uint32_t>(finisher_)) + MoveLetter(finishing_move_);
    result_.optimum = static_cast<int>(result_.solution.size());
  }

  // Whether a press from a state slides into the board's edge. A summary that ends at the
  // edge says so, unless the press entered the live exit on the way (next tells); a press
  // that has no summary is played again.
  bool LeavesBoard(const From& from, std::size_t move, std::int32_t next) {
    if (slides_) {
      const SlideSummary& summary = slides_->At(from.cell, move);
      if (summary.kind != SlideSummary::Kind::kStepped) {
        return summary.kind == SlideSummary::Kind::kRest && summary.leaves && next != RestGraph::kFinishes;
      }
    }
    Landing landing;
    return Press(from, move, nullptr, landing).left_board;
  }

  // The graph knows where each press leads, and the summaries whether a slide left the board.
  std::array<PressOutcome, 4> Presses(std::uint32_t id, const std::vector<bool>& finishable) {
    std::array<PressOutcome, 4> presses{};
    const From from = FromState(id);
    for (std::size_t index = 0; index < kMoves; ++index) {
      const std::int32_t next = graph_.NextOf(id)[index];
      if (LeavesBoard(from, index, next)) {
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
  // The rest states: by layers when keys are one word and slides go by table, unless the
  // layers turn out sparse; else hashed.
  std::optional<LayeredStates> layered_;
  std::optional<StateTable> table_;
  std::size_t earlier_peak_ = 0;  // the most held before the states were hashed, if they were
  std::vector<std::uint64_t> key_;  // the state a press leads to, reused by every press
  std::size_t cells_;               // the board's cells, (Width + 1) x (Height + 1)
  std::optional<Slider> slider_;    // for presses played step by step; all of them frame by frame
  std::optional<SlideTable> slides_;  // none when the search plays every press frame by frame
  SlideTable* quiet_slides_ = nullptr;  // slides_ when keys are one word: quiet presses played in place, by layer
  Slider::Clock::time_point deadline_ = Slider::Clock::time_point::max();
  RestGraph graph_;
  std::int32_t depth_ = 0;  // the depth of the state being expanded
  std::int32_t finisher_ = kNoState;
  Move finishing_move_ = Move::kLeft;
  SearchResult result_;
};

RestSearch::RestSearch(const LoadedBoard& board, const SolverLimits& limits)
    : impl_(std::make_unique<Impl>(board, limits)) {}

RestSearch::~RestSearch() = default;

SearchResult RestSearch::Run() { return impl_->Run(); }

const RestGraph& RestSearch::Graph() const { return impl_->Graph(); }

std::size_t RestSearch::BytesHeld() const { return impl_->BytesHeld(); }

std::vector<RestCell> RestSearch::MapRestCells(const std::vector<bool>& finishable) {
  return impl_->MapRestCells(finishable);
}

}  // namespace levels
