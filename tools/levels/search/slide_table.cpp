// A slide's path found by the game's own SlideStep on the board stripped of everything
// that acts on colour or paint, and what it passes read off the real board beside it.
#include "slide_table.h"

#include <algorithm>
#include <limits>

#include "board/tiles.h"
#include "player/directions.h"
#include "player/player.h"
#include "player/slide_step.h"

namespace levels {
namespace {

constexpr std::int32_t kNone = -1;

// The step's direction as 0 to 3: the step bytes are 1 and 255 on one axis.
std::size_t Heading(const TPlayer& player) {
  if (player.VX == 1) return 0;
  if (player.VX != 0) return 1;
  if (player.VY == 1) return 2;
  return 3;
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
  target_at_.assign(cells, kNone);
  made_.assign(cells * kMoves, kNone);
  presses_.resize(cells);
  presses_made_.assign(cells, false);
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      const std::uint8_t code = map.Tiles.At(x, y);
      tiles_[static_cast<std::size_t>(x) * rows_ + static_cast<std::size_t>(y)] = code;
      if (ActsOnSlide(code)) bare_.Tiles.Set(x, y, TileFloor);
    }
  }
  const std::vector<std::pair<int, int>> targets = TargetCells(map);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto [x, y] = targets[i];
    target_at_[static_cast<std::size_t>(x) * rows_ + static_cast<std::size_t>(y)] = static_cast<std::int32_t>(i);
  }
}

std::size_t SlideTable::BytesHeld() const {
  return sizeof(*this) + bare_.Tiles.BytesHeld() + tiles_.capacity() + target_at_.capacity() * sizeof(std::int32_t) +
         made_.capacity() * sizeof(std::int32_t) +
         presses_.capacity() * sizeof(CellPresses) + presses_made_.capacity() / 8 + summaries_.capacity() * sizeof(SlideSummary) +
         passes_.capacity() * sizeof(SlidePass) + entered_.capacity() * sizeof(std::uint32_t);
}

void SlideTable::DropLoopMarks() {
  entered_.clear();
  entered_.shrink_to_fit();
}

void SlideTable::Make(std::size_t cell, std::size_t move, std::size_t slot) {
  SlideSummary summary;
  summary.first = static_cast<std::uint32_t>(passes_.size());
  TPlayer player;
  player.X = static_cast<std::uint8_t>(cell / rows_);
  player.Y = static_cast<std::uint8_t>(cell % rows_);
  // A path enters each cell and heading at most once before it repeats, so it takes at most
  // that many ticks and one more; the clock starts again over cleared marks before it wraps.
  if (entered_.empty() || ticks_ > std::numeric_limits<std::uint32_t>::max() - entered_.size() - 1) {
    entered_.assign(made_.size(), 0);
    ticks_ = 0;
  }
  const std::uint32_t began = ticks_;
  if (player::StartSlide(player, bare_, static_cast<Move>(move))) {
    std::uint8_t all_painted = 0;  // the bare board has no exit to open
    for (std::int32_t frame = 1;; ++frame) {
      const player::StepResult stepped = player::SlideStep(player, bare_, all_painted);
      if (stepped.outcome != player::SlideOutcome::kMoved) {
        summary.kind = SlideSummary::Kind::kRest;
        summary.leaves = stepped.at_edge;
        summary.frames = frame;
        break;
      }
      const std::size_t at = static_cast<std::size_t>(player.X) * rows_ + player.Y;
      const std::size_t heading = at * kMoves + Heading(player);
      if (entered_[heading] > began) {
        // The path repeats from the step that first entered here; a pass on the repeating
        // part would act again and again, differently for each colour and paint.
        const auto first_entered = static_cast<std::int32_t>(entered_[heading] - began);
        const bool passes_on_loop = passes_.size() > summary.first && passes_.back().frame >= first_entered;
        summary.kind = passes_on_loop ? SlideSummary::Kind::kStepped : SlideSummary::Kind::kEndless;
        summary.frames = frame;
        if (passes_on_loop) passes_.resize(summary.first);
        break;
      }
      entered_[heading] = began + static_cast<std::uint32_t>(frame);
      ticks_ = entered_[heading];
      const std::uint8_t code = tiles_[at];
      if (!ActsOnSlide(code)) continue;
      SlidePass pass{frame, target_at_[at], SlidePass::Kind::kExit, 0, player.X, player.Y};
      if (IsPaintPot(code)) {
        pass.kind = SlidePass::Kind::kPot;
        pass.colour = static_cast<std::uint8_t>(code - TilePaintPot);
      } else if (code != TileExit) {
        pass.kind = SlidePass::Kind::kTarget;
        pass.colour = static_cast<std::uint8_t>(IsTarget(code) ? code - TileTarget : code - TilePainted);
      }
      passes_.push_back(pass);
    }
  }
  summary.x = player.X;
  summary.y = player.Y;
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
      presses.quiet_to[move] = static_cast<std::uint32_t>(summary.x * rows_ + summary.y);
    } else {
      presses.loud |= bit;
    }
  }
  presses_made_[cell] = true;
}

}  // namespace levels
