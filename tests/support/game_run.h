// Runs the real game loop on the headless backend: a fresh platform runtime and fresh game
// globals, scripted input per frame, a virtual clock, and the frames readable.
#pragma once

#include "platform/draw/canvas.h"
#include "platform/headless/headless_backend.h"

namespace test_support {

// Puts the six globals back to their values at process start.
void ResetGameGlobals();

class GameRun {
 public:
  GameRun();  // a fresh runtime on a headless backend; the globals reset

  platform::headless::HeadlessBackend& Script() { return *backend_; }
  // Runs the game's entry to its end; returns the exit status.
  int Run();
  // The back buffer the game draws on.
  const platform::Canvas& Canvas() const;

 private:
  platform::headless::HeadlessBackend* backend_;
};

}  // namespace test_support
