// A window that only asks for input, as the game's update asks in the middle of a frame,
// and never waits for a frame's deadline, so whatever it collects was collected by a
// query: it writes "space" for each Space key hit and "close" when the window is asked to
// close, and then ends with status 0. The window tests start it.
#include <time.h>

#include <iostream>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/system/system_backend.h"

namespace {

// The game's update runs for a while between two queries.
constexpr timespec kBetweenQueries{0, 1'000'000};

}  // namespace

int main() {
  std::unique_ptr<platform::Backend> backend = platform::CreateSystemBackend();
  backend->OpenWindow("Plimsaw by Orrimek", platform::kWindowWidth, platform::kWindowHeight);
  platform::Canvas canvas;
  backend->Present(canvas);
  platform::Input input;
  for (;;) {
    backend->PumpEvents(input);
    for (int hits = input.TakeHits(platform::keys::kSpace); hits > 0; --hits) std::cout << "space" << std::endl;
    if (input.TakeCloseRequest()) {
      std::cout << "close" << std::endl;
      return 0;
    }
    nanosleep(&kBetweenQueries, nullptr);
  }
}
