// Collecting events and waiting for the frame's deadline: on SDL's event queue until
// shortly before it, then asleep on the monotonic clock to the exact moment.
#include <time.h>

#include <cerrno>

#include "sdl_backend.h"
#include "sdl_events.h"

namespace platform::sdl {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerMilli = 1'000;
constexpr std::int64_t kNanosPerMicro = 1'000;
// SDL's wait counts whole milliseconds and may wake late; the last stretch before the
// deadline is slept on the monotonic clock, which keeps to the microsecond.
constexpr std::int64_t kExactSleepMicros = 2'000;

void SleepUntil(std::int64_t deadline_us) {
  const timespec deadline{static_cast<time_t>(deadline_us / kMicrosPerSecond),
                          static_cast<long>(deadline_us % kMicrosPerSecond * kNanosPerMicro)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

std::int64_t SdlBackend::NowMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / kNanosPerMicro;
}

void SdlBackend::Handle(const SDL_Event& event, Input& input) {
  arrivals_.EventSeen(NowMicros());
  if (FeedEvent(event, input)) ShowLastFrame();
}

// Every input query collects what has arrived; when nothing has, one look at the X
// connection says so, and SDL's pump, which reads the connection and runs its chores
// each time, is left out: the update of one frame asks several times.
void SdlBackend::PumpEvents(Input& input) {
  if (!video_ || arrivals_.NothingArrived()) return;
  PumpAll(input);
}

void SdlBackend::PumpAll(Input& input) {
  arrivals_.Pumping(NowMicros());
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, input);
}

// SDL's wait on its event queue sleeps in the X connection's poll: only the video subsystem
// is started, since joysticks and sensors would have it look every few milliseconds.
bool SdlBackend::SleepUntilEvent(Input& input) {
  if (!video_) return false;
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 0) Handle(event, input);
  return true;
}

void SdlBackend::BlockUntil(std::int64_t deadline_us, Input& input) {
  if (video_) {
    const std::int64_t wake_us = deadline_us - kExactSleepMicros;
    for (std::int64_t now = NowMicros(); wake_us - now >= kMicrosPerMilli; now = NowMicros()) {
      SDL_Event event;
      const int timeout_ms = static_cast<int>((wake_us - now) / kMicrosPerMilli);
      if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) Handle(event, input);
    }
    // Once a frame SDL pumps whatever the look says: its own chores (the screen saver
    // held off, the input method) run on time.
    PumpAll(input);
  }
  SleepUntil(deadline_us);
}

}  // namespace platform::sdl
