// The square the user steers: its cell, its step, the colour it carries and its counters.
// Construction and Init live in records.cpp; control, tile effects and drawing in
// src/player.
#pragma once

#include <cstdint>

class TPlayer {
 public:
  TPlayer() = default;  // every field 0

  // Puts the player at rest on (x, y) with no colour and a fresh attempt. Called by the
  // level loader for each start cell it reads.
  int Init(std::uint8_t x, std::uint8_t y);
  // One frame of control, movement and tile effects; called by UpdateGame.
  int Update();
  // The square and the three counter lines; called by RenderGame before the board.
  int Render();

  std::uint8_t X = 0;
  std::uint8_t Y = 0;
  std::uint8_t VX = 0;  // 0, 1 or 255 (-1 in byte arithmetic)
  std::uint8_t VY = 0;
  std::uint8_t Color = 0;
  std::uint16_t Moves = 0;     // over the whole game
  std::uint16_t MovesTry = 0;  // since the level was last loaded
  std::uint16_t Resets = 0;    // level restarts over the whole game
};
