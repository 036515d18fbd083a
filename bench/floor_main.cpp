// The floor a game window cannot go below, measured beside the game: the same window opened
// by the same backend and shown once, black, and then only its events collected and the
// game's 60 Hz absolute deadlines waited for, as the game's loop waits, with nothing drawn.
// Ends on Escape or the window's close request. scripts/measure-floor.sh starts it; so does
// its page, which the web build puts into floor/.
#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/system/frame_timer.h"
#include "platform/system/system_backend.h"

namespace {

constexpr int kFrameHertz = 60;

}  // namespace

int main() {
  std::unique_ptr<platform::Backend> backend = platform::CreateSystemBackend();
  backend->OpenWindow("Plimsaw by Orrimek", platform::kWindowWidth, platform::kWindowHeight);
  platform::Canvas canvas;
  backend->Present(canvas);
  platform::Input input;
  platform::Timer timer(kFrameHertz, backend->NowMicros());
  while (!input.TakeCloseRequest() && input.TakeHits(platform::keys::kEscape) == 0) {
    const std::int64_t deadline = timer.NextDeadline();
    if (backend->NowMicros() < deadline) backend->BlockUntil(deadline, input);
    backend->PumpEvents(input);
    timer.TakeTicks(backend->NowMicros());
  }
  return 0;
}
