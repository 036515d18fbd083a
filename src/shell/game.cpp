#include "game.h"

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "globals.h"
#include "platform/input/keys.h"
#include "rest.h"

namespace {

constexpr int kFrameHertz = 60;
constexpr int kQuitKey = platform::keys::kEscape;

// A close request ends the game without the Escape count being read.
bool QuitAsked() {
  if (platform::CloseRequested() != 0) return true;
  return platform::KeyHitCount(kQuitKey) != 0;
}

// What the page beside the canvas shows: the machine hears of it only when it changed.
void ShowPlayView() {
  const bool loaded = GameMap->LastLoad == board::LoadOutcome::kLoaded || GameMap->LastLoad == board::LoadOutcome::kPartial;
  platform::ShowPlayView({GameMap->NR, loaded ? GameMap->Width + 1 : 0, loaded ? GameMap->Height + 1 : 0, TileSize,
                          Player->MovesTry, Player->Moves, Player->Resets});
}

}  // namespace

int InitGame() {
  platform::WindowTitle("Plimsaw by Orrimek");
  platform::CreateGraphics(platform::kWindowWidth, platform::kWindowHeight, 0, kFrameHertz, 0);
  // The counters live in the band above the board's origin.
  platform::SetDrawOrigin(board::kBoardOriginX, board::kBoardOriginY);
  FrameTimer = platform::CreateFrameTimer(kFrameHertz);
  Player = std::make_unique<TPlayer>();
  GameMap = std::make_unique<TGameMap>();
  GameMap->Init(1);
  return 0;
}

int UpdateGame() {
  // Only the sign counts: at most one step of zoom per frame, however far the wheel turned.
  const int notches = platform::WheelDelta();
  if (notches > 0) ++TileSize;
  if (notches < 0) --TileSize;
  if (TileSize < kSmallestTileSize) TileSize = kSmallestTileSize;
  if (TileSize > kLargestTileSize) TileSize = kLargestTileSize;
  Player->Update();
  return 0;
}

int RenderGame() {
  Player->Render();
  GameMap->Render();
  return 0;
}

int RunGame() {
  InitGame();
  RestWatch rest;
  do {
    UpdateGame();
    ShowPlayView();
    RenderGame();
    rest.FrameDrawn();
    platform::Wait(*FrameTimer);
    platform::Flip(0);
    platform::Cls();
    if (QuitAsked()) QuitRequested = 1;
  } while (QuitRequested != 1);
  return 0;
}
