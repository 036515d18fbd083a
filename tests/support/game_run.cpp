/*
 * Runs the whole game inside the test process, each GameRun replacing the runtime and globals that
 * the one before it left.
 */
#include "game_run.h"

#include "platform/system/process.h"
#include "platform/system/runtime.h"
#include "board/cell_sizes.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace test_support {

void ResetGameGlobals() {
  TileSize = kStartingTileSize;
  FrameTimer.reset();
  QuitRequested = 0;
  Player.reset();
  GameMap.reset();
  AllPainted = 0;
}

GameRun::GameRun() {
  auto backend = std::make_unique<platform::headless::HeadlessBackend>();
  // Taken before the move empties the unique_ptr; it only borrows the backend, which the runtime
  // then holds.
  backend_ = backend.get();
  platform::ResetRuntime(std::move(backend));
  ResetGameGlobals();
}

int GameRun::Run() { return platform::RunEntry(&RunGame); }

const platform::Canvas& GameRun::Canvas() const { return platform::CurrentRuntime().canvas; }

}  // namespace test_support
