// The two records' methods: each passes the game's globals to the room function that holds
// the rule.
#include "board/game_map_load.h"
#include "board/game_map_render.h"
#include "board/level_file.h"
#include "globals.h"
#include "player/end_screen.h"
#include "player/player_render.h"
#include "player/player_update.h"

std::uint8_t TGameMap::Init(std::uint8_t n) {
  return board::LoadLevel(*this, n, AllPainted, [](std::uint8_t x, std::uint8_t y) {
    // A later start cell overrides an earlier one; without a player the level still loads.
    if (Player) Player->Init(x, y);
  });
}

int TGameMap::Update() { return 0; }

int TGameMap::Render() {
  // Asked anew at each drawing, so a changed setting shows in the next frame.
  const auto marks = platform::ColourMarksWanted() != 0 ? board::ColourMarks::kOn : board::ColourMarks::kOff;
  return board::DrawBoard(*this, TileSize, AllPainted, marks);
}

int TGameMap::DrawTileZero(std::uint8_t x, std::uint8_t y) {
  board::DrawWallLines(*this, x, y, TileSize);
  return 0;
}

std::uint8_t TGameMap::GetValue(std::uint8_t value) const { return board::TileOfFileValue(value); }

// Hands back the result without storing it in AllPainted.
std::uint8_t TGameMap::CheckPaint() const { return board::CheckPaint(*this); }

int TPlayer::Init(std::uint8_t x, std::uint8_t y) {
  player::PlaceOnStart(*this, x, y);
  return 0;
}

int TPlayer::Update() {
  // Loading calls back into this player's Init, so position, step, colour and MovesTry can change
  // while UpdatePlayer is still running.
  const auto load_level = [](std::uint8_t n) { return GameMap->Init(n); };
  if (player::UpdatePlayer(*this, *GameMap, AllPainted, load_level) == player::FrameEnd::kNoNextLevel) {
    // Does not return, so the 0 below is reached only while play goes on.
    player::RunEndScreen(*this, *FrameTimer);
  }
  return 0;
}

int TPlayer::Render() { return player::DrawPlayer(*this, TileSize); }
