// Whether anything can have arrived for the window since SDL's last whole pump, told by one
// look at the X connection, so that an input query with nothing arrived costs a system call
// instead of SDL's whole pump.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

// The backend tells it about every whole pump, every event and every request of its own;
// it answers for the input queries.
class ArrivalWatch {
 public:
  // Called once the window is open. Under any video driver but X11 there is no connection
  // to look at, and every look says that something may have arrived.
  void Watch(SDL_Window* window);
  // True only when a whole pump would find nothing: nothing is queued by SDL or by Xlib,
  // the X connection has nothing to read, nothing of the game's read from it since the
  // last whole pump, and that pump came late enough after the last event that whatever
  // SDL holds back after an event (a change of focus) has been delivered. Called by every
  // input query before it pumps.
  bool NothingArrived() const;
  // Called as a whole pump begins.
  void Pumping(std::int64_t now_us);
  // Called for every event SDL hands over, the X connection's own events among them.
  void EventSeen(std::int64_t now_us);
  // Called after a request that waits for the X server's answer (presenting does), which
  // may have read events off the connection into a buffer no look can see.
  void ConnectionUsed() { used_ = true; }

 private:
  // The X11 Display, kept untyped so that Xlib's macros stay inside one source file.
  void* display_ = nullptr;
  bool used_ = true;
  std::int64_t last_pump_us_ = 0;
  std::int64_t last_event_us_ = 0;
};

}  // namespace platform::sdl
