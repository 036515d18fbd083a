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
// One more than kColorCount, because a colour can be any value from 0 to kColorCount once it is
// clamped.
constexpr int kColours = kColorCount + 1;

// Expects a moving player: whatever matches none of the first three steps counts as the fourth.
// The numbers only index seen_, so they need to be distinct but need not follow Move.
int DirectionIndex(const TPlayer& player) {
  if (player.VX == kStepForward) return 0;
  if (player.VX == kStepBack) return 1;
  if (player.VY == kStepForward) return 2;
  return 3;
}

}  // namespace

// The letters stand in the order of Move's values, so the two must change together.
char MoveLetter(Move move) {
  constexpr std::array<char, 4> kLetters = {'L', 'R', 'U', 'D'};
  return kLetters[static_cast<std::size_t>(move)];
}

// Searches by MoveLetter, so the two stay inverse; a letter that is no move, lower case included,
// gives nullopt.
std::optional<Move> MoveOf(char letter) {
  for (const player::Arrow& arrow : player::kArrows) {
    if (MoveLetter(arrow.direction) == letter) return arrow.direction;
  }
  return std::nullopt;
}

Slider::Slider(const TGameMap& map)
    : rows_(map.Height + 1),
      seen_(static_cast<std::size_t>(map.Width + 1) * static_cast<std::size_t>(rows_) * kDirections * kColours, 0) {
  for (int x = 0; x <= map.Width; ++x) {
    for (int y = 0; y <= map.Height; ++y) {
      // Targets already painted are listed too, so that a paint moment covers the state of every
      // target.
      const std::uint8_t code = map.Tiles.At(x, y);
      if (IsTarget(code) || IsPainted(code)) targets_.emplace_back(x, y);
    }
  }
}

void Slider::NextGeneration() {
  if (++generation_ == 0) {  // after four billion, old marks could pass for new ones
    std::fill(seen_.begin(), seen_.end(), 0);
    // Zero is what cleared marks hold, so a live generation must never be zero.
    generation_ = 1;
  }
}

bool Slider::SeenBefore(const TPlayer& player) {
  // Cells are numbered column by column: with 10 rows, cell (3, 4) is 34.
  const std::size_t cell = static_cast<std::size_t>(player.X) * static_cast<std::size_t>(rows_) + player.Y;
  const std::size_t colour = std::min<std::size_t>(player.Color, kColorCount);
  std::uint32_t& mark = seen_[(cell * kDirections + static_cast<std::size_t>(DirectionIndex(player))) * kColours + colour];
  if (mark == generation_) return true;
  mark = generation_;
  return false;
}

// Between two paints the board stays the same, so SeenBefore spots a repeat. A loop that
// paints on its way is caught here: the same position, step, colour and painted targets
// at a paint as at an earlier one.
bool Slider::RepeatsAfterPaint(const TPlayer& player, const TGameMap& map) {
  // Five bytes for the player, then one per target in the fixed order of targets_, so two moments
  // are equal only when all of these agree.
  std::string moment = {static_cast<char>(player.X), static_cast<char>(player.Y), static_cast<char>(player.VX),
                        static_cast<char>(player.VY), static_cast<char>(player.Color)};
  for (const auto& [x, y] : targets_) moment.push_back(static_cast<char>(map.Tiles.At(x, y)));
  return !paint_moments_.insert(std::move(moment)).second;
}

// Moves the player and paints the map in place, so a caller must set both again before trying
// another move. A refused move returns the default result with no frames counted.
SlideResult Slider::Slide(TPlayer& player, TGameMap& map, std::uint8_t& all_painted, Move move, SlideLog* log) {
  SlideResult result;
  if (!player::StartSlide(player, map, move)) return result;
  paint_moments_.clear();
  NextGeneration();
  for (int step = 0; step < kSlideStepCap; ++step) {
    const player::StepResult stepped = player::SlideStep(player, map, all_painted);
    ++result.frames;
    if (stepped.outcome == player::SlideOutcome::kStopped || stepped.outcome == player::SlideOutcome::kResting) {
      // A slide stopped at the edge still ends as kRest; callers that care must look at left_board
      // as well.
      if (stepped.at_edge) {
        result.left_board = true;
        result.edge_x = player.X;
        result.edge_y = player.Y;
      }
      result.end = SlideEnd::kRest;
      return result;
    }
    if (log) {
      // Sizes the log to one flag per cell on first use; later slides on the same board keep the
      // flags already set.
      log->painted_cell.resize(seen_.size() / (kDirections * kColours), false);
      log->colours_carried |= 1u << std::min<unsigned>(player.Color, kColorCount);
      if (stepped.paint == player::PaintChange::kPainted) {
        log->painted_cell[static_cast<std::size_t>(player.X) * static_cast<std::size_t>(rows_) + player.Y] = true;
      }
      if (all_painted == 1) log->all_painted = true;
    }
    if (stepped.outcome == player::SlideOutcome::kLiveExit) {
      result.end = SlideEnd::kLiveExit;
      return result;
    }
    if (stepped.paint != player::PaintChange::kNone) {
      // The board has just changed, so passing an earlier cell again no longer proves a loop. Old
      // marks are dropped, and loops that span paints are left to the stored moments.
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
  // Reached only when no repeat was found within kSlideStepCap steps; hit_cap tells this apart
  // from a proven loop.
  result.end = SlideEnd::kEndless;
  result.hit_cap = true;
  return result;
}

}  // namespace levels
