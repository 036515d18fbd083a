// Slides from rest to rest, each step by player::SlideStep, with loops spotted exactly.
#include "slide.h"

#include <algorithm>

#include "board/tiles.h"
#include "player/slide_step.h"

namespace levels {
namespace {

// The player's step bytes: 1 moves forward, 255 is -1 in byte arithmetic.
constexpr std::uint8_t kStepForward = 1;
constexpr std::uint8_t kStepBack = 255;
constexpr int kDirections = static_cast<int>(player::kArrows.size());
constexpr int kColours = kColorCount + 1;
// Steps between looks at the clock; a step may scan a whole board for targets, so a slide
// of 256 x 256 targets still looks every few milliseconds.
constexpr int kStepsPerClockLook = 64;
constexpr std::int32_t kNoTarget = -1;

int DirectionIndex(const TPlayer& player) {
  if (player.VX == kStepForward) return 0;
  if (player.VX == kStepBack) return 1;
  if (player.VY == kStepForward) return 2;
  return 3;
}

}  // namespace

Slider::Slider(const TGameMap& map)
    : rows_(map.Height + 1),
      target_at_(static_cast<std::size_t>(map.Width + 1) * static_cast<std::size_t>(rows_), kNoTarget),
      seen_(target_at_.size() * kDirections * kColours, 0) {
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      const std::uint8_t code = map.Tiles.At(x, y);
      if (IsTarget(code) || IsPainted(code)) {
        target_at_[CellIndex(x, y)] = static_cast<std::int32_t>(targets_.size());
        targets_.emplace_back(x, y);
      }
    }
  }
  remembered_targets_.resize(targets_.size());
}

std::size_t Slider::BytesHeld() const {
  return sizeof(*this) + targets_.capacity() * sizeof(targets_[0]) + target_at_.capacity() * sizeof(target_at_[0]) +
         seen_.capacity() * sizeof(seen_[0]) + remembered_targets_.capacity();
}

bool Slider::PassedDeadline() {
  if (!deadline_ || ++steps_since_clock_ < kStepsPerClockLook) return false;
  steps_since_clock_ = 0;
  return Clock::now() > *deadline_;
}

void Slider::NextGeneration() {
  if (++generation_ == 0) {  // after four billion, old marks could pass for new ones
    std::fill(seen_.begin(), seen_.end(), 0);
    generation_ = 1;
  }
}

bool Slider::SeenBefore(const TPlayer& player) {
  const std::size_t cell = CellIndex(player.X, player.Y);
  const std::size_t colour = std::min<std::size_t>(player.Color, kColorCount);
  std::uint32_t& mark = seen_[(cell * kDirections + static_cast<std::size_t>(DirectionIndex(player))) * kColours + colour];
  if (mark == generation_) return true;
  mark = generation_;
  return false;
}

void Slider::StartLoopWatch() {
  remembered_ = false;
  paints_since_ = 0;
  paints_until_next_ = 1;
}

// Keeps the count of targets that differ from the remembered moment, so comparing a moment
// with it costs nothing more than comparing the player.
void Slider::NoteRepaint(const TPlayer& player, const TGameMap& map, player::PaintChange change) {
  if (!remembered_) return;
  const std::int32_t index = target_at_[CellIndex(player.X, player.Y)];
  if (index == kNoTarget) return;
  // Painting adds the same to a target's code that unpainting takes away.
  constexpr int kPaint = TilePainted - TileTarget;
  const std::uint8_t after = map.Tiles.At(player.X, player.Y);
  const auto before = static_cast<std::uint8_t>(change == player::PaintChange::kPainted ? after - kPaint : after + kPaint);
  const std::uint8_t then = remembered_targets_[static_cast<std::size_t>(index)];
  if (before == then && after != then) ++targets_differing_;
  if (before != then && after == then) --targets_differing_;
}

// Between two paints the board stays the same, so SeenBefore spots a repeat. A loop that
// paints on its way is caught here: the same position, step, colour and painted targets
// right after a paint as at the remembered moment.
bool Slider::RepeatsAfterPaint(const TPlayer& player, const TGameMap& map) {
  const Motion now{player.X, player.Y, player.VX, player.VY, player.Color};
  if (remembered_ && targets_differing_ == 0 && now == remembered_motion_) return true;
  if (remembered_ && ++paints_since_ < paints_until_next_) return false;
  remembered_ = true;
  remembered_motion_ = now;
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    remembered_targets_[i] = map.Tiles.At(targets_[i].first, targets_[i].second);
  }
  targets_differing_ = 0;
  paints_since_ = 0;
  paints_until_next_ *= 2;
  return false;
}

SlideResult Slider::Slide(TPlayer& player, TGameMap& map, std::uint8_t& all_painted, Move move, SlideLog* log) {
  SlideResult result;
  if (!player::StartSlide(player, map, move)) return result;
  StartLoopWatch();
  NextGeneration();
  for (int step = 0; step < kSlideStepCap; ++step) {
    if (PassedDeadline()) {
      result.end = SlideEnd::kGaveUp;
      return result;
    }
    const player::StepResult stepped = player::SlideStep(player, map, all_painted);
    ++result.frames;
    if (stepped.outcome == player::SlideOutcome::kStopped || stepped.outcome == player::SlideOutcome::kResting) {
      if (stepped.at_edge) {
        result.left_board = true;
        result.edge_x = player.X;
        result.edge_y = player.Y;
      }
      result.end = SlideEnd::kRest;
      return result;
    }
    if (log) {
      log->painted_cell.resize(target_at_.size(), false);
      log->colours_carried |= 1u << std::min<unsigned>(player.Color, kColorCount);
      if (stepped.paint == player::PaintChange::kPainted) {
        log->painted_cell[CellIndex(player.X, player.Y)] = true;
      }
      if (all_painted == 1) log->all_painted = true;
    }
    if (stepped.outcome == player::SlideOutcome::kLiveExit) {
      result.end = SlideEnd::kLiveExit;
      return result;
    }
    if (stepped.paint != player::PaintChange::kNone) {
      NoteRepaint(player, map, stepped.paint);
      NextGeneration();
      if (RepeatsAfterPaint(player, map)) {
        result.end = SlideEnd::kEndless;
        return result;
      }
    }
    if (SeenBefore(player)) {
      result.end = SlideEnd::kEndless;
      return result;
    }
  }
  result.end = SlideEnd::kEndless;
  result.hit_cap = true;
  return result;
}

}  // namespace levels
