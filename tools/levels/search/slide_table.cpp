// A slide's path found by the game's own SlideStep on the board stripped of everything
// that acts on colour or paint, and what it passes read off the real board beside it.
#include "slide_table.h"

#include <algorithm>

#include "board/tiles.h"
#include "player/directions.h"
#include "player/player.h"
#include "player/slide_step.h"

namespace levels {
namespace {

constexpr std::int32_t kNone = -1;

// The move whose arrow steps as the player does.
std::uint32_t HeadingOf(const TPlayer& player) {
  for (std::uint32_t move = 0; move < player::kArrows.size(); ++move) {
    const player::Arrow& arrow = player::kArrows[move];
    if (player.VX == static_cast<std::uint8_t>(arrow.dx) && player.VY == static_cast<std::uint8_t>(arrow.dy)) return move;
  }
  return 0;  // SlideStep only ever turns the player from one arrow's step to another's
}

bool ActsOnSlide(std::uint8_t code) {
  return IsTarget(code) || IsPainted(code) || IsPaintPot(code) || code == TileExit;
}

}  // namespace

std::vector<std::pair<int, int>> TargetCells(const TGameMap& map) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      const std::uint8_t code = map.Tiles.At(x, y);
      if (IsTarget(code) || IsPainted(code)) cells.emplace_back(x, y);
    }
  }
  return cells;
}

SlideTable::SlideTable(const TGameMap& map) : rows_(static_cast<std::size_t>(map.Height) + 1), bare_(map) {
  const std::size_t cells = static_cast<std::size_t>(map.Width + 1) * rows_;
  tiles_.resize(cells);
  acts_.resize(cells);
  target_at_.assign(cells, kNone);
  made_.assign(cells * kMoves, kNone);
  presses_.resize(cells);
  presses_made_.assign(cells, false);
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      const std::uint8_t code = map.Tiles.At(x, y);
      tiles_[static_cast<std::size_t>(x) * rows_ + static_cast<std::size_t>(y)] = code;
      if (ActsOnSlide(code)) {
        bare_.Tiles.Set(x, y, TileFloor);
        acts_[static_cast<std::size_t>(x) * rows_ + static_cast<std::size_t>(y)] = true;
      }
    }
  }
  const std::vector<std::pair<int, int>> targets = TargetCells(map);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto [x, y] = targets[i];
    target_at_[static_cast<std::size_t>(x) * rows_ + static_cast<std::size_t>(y)] = static_cast<std::int32_t>(i);
  }
}

std::size_t SlideTable::BytesHeld() const {
  return sizeof(*this) + bare_.Tiles.BytesHeld() + tiles_.capacity() + acts_.capacity() / 8 + target_at_.capacity() * sizeof(std::int32_t) +
         made_.capacity() * sizeof(std::int32_t) +
         presses_.capacity() * sizeof(CellPresses) + presses_made_.capacity() / 8 + summaries_.capacity() * sizeof(SlideSummary) +
         passes_.capacity() * sizeof(SlidePass) + steps_.capacity() * sizeof(Node);
}

void SlideTable::DropSteps() {
  steps_.clear();
  steps_.shrink_to_fit();
}

SlideTable::Node SlideTable::MakeNext(Node node) {
  const std::size_t cell = node / kMoves;
  const player::Arrow& arrow = player::kArrows[node % kMoves];
  TPlayer player;
  player.X = static_cast<std::uint8_t>(cell / rows_);
  player.Y = static_cast<std::uint8_t>(cell % rows_);
  player.VX = static_cast<std::uint8_t>(arrow.dx);
  player.VY = static_cast<std::uint8_t>(arrow.dy);
  std::uint8_t all_painted = 0;  // the bare board has no exit to open
  const player::StepResult stepped = player::SlideStep(player, bare_, all_painted);
  Node next = stepped.at_edge ? kStopsAtEdge : kStops;
  if (stepped.outcome == player::SlideOutcome::kMoved) {
    next = static_cast<Node>((static_cast<std::size_t>(player.X) * rows_ + player.Y) * kMoves + HeadingOf(player));
  }
  steps_[node] = next;
  return next;
}

void SlideTable::NotePass(Node node, std::int32_t frame) {
  const std::size_t at = node / kMoves;
  const std::uint8_t code = tiles_[at];
  SlidePass pass{frame, target_at_[at], SlidePass::Kind::kExit, 0, static_cast<std::uint8_t>(at / rows_),
                 static_cast<std::uint8_t>(at % rows_)};
  if (IsPaintPot(code)) {
    pass.kind = SlidePass::Kind::kPot;
    pass.colour = static_cast<std::uint8_t>(code - TilePaintPot);
  } else if (code != TileExit) {
    pass.kind = SlidePass::Kind::kTarget;
    pass.colour = static_cast<std::uint8_t>(IsTarget(code) ? code - TileTarget : code - TilePainted);
  }
  passes_.push_back(pass);
}

// The path from start repeats with this length. The slide is taken as endless where it
// first enters again a place it entered since it began (the start itself, before any step,
// does not count): at the first place of the repeating part, or one step in when the path
// repeats from the start. A pass on the repeating part would act again and again,
// differently for each colour and paint.
void SlideTable::EndInLoop(Node start, std::int32_t length, SlideSummary& summary) {
  Node ahead = start;
  for (std::int32_t step = 0; step < length; ++step) ahead = Next(ahead);
  Node behind = start;
  std::int32_t lead_in = 0;
  while (behind != ahead) {
    behind = Next(behind);
    ahead = Next(ahead);
    ++lead_in;
  }
  if (lead_in == 0) {
    behind = Next(behind);
    lead_in = 1;
  }
  const std::int32_t noticed = lead_in + length;
  while (passes_.size() > summary.first && passes_.back().frame >= noticed) passes_.pop_back();
  const bool passes_on_loop = passes_.size() > summary.first && passes_.back().frame >= lead_in;
  summary.kind = passes_on_loop ? SlideSummary::Kind::kStepped : SlideSummary::Kind::kEndless;
  summary.frames = noticed;
  if (passes_on_loop) passes_.resize(summary.first);
  const std::size_t at = behind / kMoves;
  summary.x = static_cast<std::uint8_t>(at / rows_);
  summary.y = static_cast<std::uint8_t>(at % rows_);
}

void SlideTable::Make(std::size_t cell, std::size_t move, std::size_t slot) {
  SlideSummary summary;
  summary.first = static_cast<std::uint32_t>(passes_.size());
  summary.x = static_cast<std::uint8_t>(cell / rows_);
  summary.y = static_cast<std::uint8_t>(cell % rows_);
  if (steps_.empty()) steps_.assign(made_.size(), kUnmade);
  const Node start = static_cast<Node>(cell * kMoves + move);
  if (Stops(Next(start))) {
    summary.kind = SlideSummary::Kind::kRefused;  // as StartSlide refuses a key toward a wall or the edge
  } else {
    // The path is compared with one place of it, moved on to where the path has got at every
    // power of two steps, so that a repeat is found within twice its lead-in and length.
    Node node = start;
    Node compared = start;
    std::int32_t since = 0;
    std::int32_t power = 1;
    for (std::int32_t frame = 1;; ++frame) {
      const Node next = Next(node);
      if (Stops(next)) {
        summary.kind = SlideSummary::Kind::kRest;
        summary.leaves = next == kStopsAtEdge;
        summary.frames = frame;
        summary.x = static_cast<std::uint8_t>(node / kMoves / rows_);
        summary.y = static_cast<std::uint8_t>(node / kMoves % rows_);
        break;
      }
      node = next;
      ++since;
      if (node == compared) {
        EndInLoop(start, since, summary);
        break;
      }
      if (since == power) {
        compared = node;
        power *= 2;
        since = 0;
      }
      if (acts_[node / kMoves]) NotePass(node, frame);
    }
  }
  summary.count = static_cast<std::uint32_t>(passes_.size()) - summary.first;
  made_[slot] = static_cast<std::int32_t>(summaries_.size());
  summaries_.push_back(summary);
}

void SlideTable::MakePresses(std::size_t cell) {
  CellPresses& presses = presses_[cell];
  for (std::size_t move = 0; move < kMoves; ++move) {
    const SlideSummary& summary = At(cell, move);
    const auto bit = static_cast<std::uint8_t>(1u << move);
    if (summary.kind == SlideSummary::Kind::kRefused) continue;
    if (summary.kind == SlideSummary::Kind::kRest && summary.count == 0 && !summary.leaves) {
      presses.quiet |= bit;
      presses.quiet_to[move] = static_cast<std::uint16_t>(summary.x * rows_ + summary.y);
    } else {
      presses.loud |= bit;
    }
  }
  presses_made_[cell] = true;
}

}  // namespace levels
