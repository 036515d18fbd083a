// One move as the player makes it: an accepted arrow key, then the game's own slide step
// frame after frame until the player rests, enters the live exit, or is known to slide
// forever.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/game_map.h"
#include "format/move_letters.h"
#include "player/directions.h"
#include "player/slide_step.h"
#include "player/player.h"

namespace levels {

// A slide still going after this many steps is taken as never ending. Loops that repeat a
// position exactly are caught long before; this only bounds loops that keep painting and
// unpainting in a pattern too long to track.
inline constexpr int kSlideStepCap = 1'000'000;

enum class SlideEnd {
  kRefused,   // a wall or the board's edge is beside the player: the key is not taken
  kRest,      // the player came to rest
  kLiveExit,  // the player entered the exit with every target painted: the level is done
  kEndless,   // the player would slide forever (a loop of deflectors), or past the step cap
  kGaveUp,    // the deadline passed in the middle of the slide; player and map are mid-slide
};

struct SlideResult {
  SlideEnd end = SlideEnd::kRefused;
  int frames = 0;           // the game's frames from the key to the end, one step each
  bool hit_cap = false;     // kEndless because of kSlideStepCap rather than a seen loop
  bool left_board = false;  // a step would have left the board; the game stops it at the edge
  int edge_x = 0;           // the cell the player tried to leave the board from
  int edge_y = 0;
};

// What a series of slides ever did, for explaining why a level cannot be solved.
struct SlideLog {
  unsigned colours_carried = 0;    // bit c set once colour c was carried at any step
  std::vector<bool> painted_cell;  // per cell (x * rows + y): a target was painted there
  bool all_painted = false;        // no unpainted target was left at some step
};

// Runs slides on one board. Keeps scratch space sized to the board for spotting loops, so
// one Slider serves a whole search; a slide itself adds no memory, however long it runs.
// Used by the solver and by replays of solutions.
class Slider {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Slider(const TGameMap& map);

  // From now on every slide gives up (SlideEnd::kGaveUp) once the clock passes deadline,
  // also in the middle of a long slide. The solver sets its time limit here.
  void SetDeadline(Clock::time_point deadline) { deadline_ = deadline; }

  // Starts a slide from rest in this direction and runs SlideStep until it ends. player
  // and map are left as the game would leave them; all_painted follows the board. log,
  // when given, gathers what happened.
  SlideResult Slide(TPlayer& player, TGameMap& map, std::uint8_t& all_painted, Move move, SlideLog* log = nullptr);

  // The memory the slider holds, for the solver's memory figure.
  std::size_t BytesHeld() const;

 private:
  // The player's position, step and colour at a moment of a slide.
  struct Motion {
    std::uint8_t x, y, vx, vy, colour;
    bool operator==(const Motion&) const = default;
  };

  // The cell's place in the per-cell tables, column by column.
  std::size_t CellIndex(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(y);
  }
  bool SeenBefore(const TPlayer& player);
  void NextGeneration();
  bool PassedDeadline();
  void StartLoopWatch();
  void NoteRepaint(const TPlayer& player, const TGameMap& map, player::PaintChange change);
  bool RepeatsAfterPaint(const TPlayer& player, const TGameMap& map);

  int rows_;
  std::vector<std::pair<int, int>> targets_;  // every cell that holds a target or painted target
  std::vector<std::int32_t> target_at_;       // per cell: its index in targets_, or -1
  std::vector<std::uint32_t> seen_;           // per (cell, direction, colour): the generation last seen
  std::uint32_t generation_ = 0;

  // Loops that paint on their way, found by Brent's cycle search over the moments right
  // after each paint: one remembered moment, replaced at the 1st, 2nd, 4th, 8th ... paint
  // after it, so a loop is found within a few rounds of it in constant memory.
  bool remembered_ = false;
  Motion remembered_motion_{};
  std::vector<std::uint8_t> remembered_targets_;  // the targets' codes at that moment
  std::size_t targets_differing_ = 0;             // targets whose code differs from then now
  std::uint64_t paints_since_ = 0;
  std::uint64_t paints_until_next_ = 1;

  std::optional<Clock::time_point> deadline_;
  int steps_since_clock_ = 0;
};

}  // namespace levels
