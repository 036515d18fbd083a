// The look at the X connection: SDL's queue, Xlib's queue and the socket, and when the
// last event and the last whole pump were.
#include "sdl_arrivals.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace platform::sdl {
namespace {

// SDL's X11 driver delivers a change of focus 200 ms after the X server reported it, and
// after it may ask the server for the keyboard's state; until a whole pump has run this
// long after the last event, every query pumps.
constexpr std::int64_t kSettleMicros = 300'000;

}  // namespace

void ArrivalWatch::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  // Every X event SDL reads then comes out as an event too, so that the backend sees all
  // of the connection's traffic, also what SDL keeps to itself.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Xlib reads the socket into a queue of its own, and so may SDL's whole pump after it
// emptied that queue, when it asks the server something; events read there sit where no
// poll sees them, which is why a request of the game's or an event just seen means a
// whole pump.
bool ArrivalWatch::NothingArrived() const {
  if (display_ == nullptr || used_ || last_pump_us_ - last_event_us_ < kSettleMicros) return false;
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return false;
  Display* const display = static_cast<Display*>(display_);
  if (QLength(display) != 0) return false;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, 0) == 0;
}

void ArrivalWatch::Pumping(std::int64_t now_us) {
  last_pump_us_ = now_us;
  used_ = false;
}

void ArrivalWatch::EventSeen(std::int64_t now_us) { last_event_us_ = now_us; }

}  // namespace platform::sdl
