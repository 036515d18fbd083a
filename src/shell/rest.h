// Whether the game is at rest: nothing it shows can change until the player acts. Decided
// once a frame from the rules' own state, so that the platform's wait may sleep until input
// instead of waking at every tick of the frame timer.
#pragma once

#include <cstdint>
#include <optional>

#include "board/load_outcome.h"

// What a frame's picture is drawn from: the square and its counters, the board's level and
// the cell under the square (the only one a frame at rest can still paint), the exit's
// state, the zoom and whether the player asked for the colour marks.
struct ShownState {
  std::uint8_t x, y, vx, vy, color;
  std::uint16_t moves, moves_try, resets;
  std::uint8_t level, width, height, cell_under, all_painted, tile_size;
  board::LoadOutcome last_load;
  bool colour_marks;
  bool operator==(const ShownState&) const = default;
};

// Watches the frames of the main loop.
class RestWatch {
 public:
  // Called after each frame's update and drawing, before its wait: the game is at rest when
  // the square rests, the exit is shut (a live exit flickers in every frame) and the frame
  // shows the same state as the one before, which the window already shows; then the wait
  // may sleep until input.
  void FrameDrawn();

 private:
  std::optional<ShownState> drawn_before_;
};
