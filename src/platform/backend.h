// The little a machine must do for the game: open a window, present a finished frame,
// turn its events into Input calls, block until a deadline, tell the time and show a
// message box. Everything that decides pixels or input meaning stays in the portable core.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Canvas;
class Input;
struct PlayView;

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the window with the given title and client size. Throws StartupError when it
  // cannot.
  virtual void OpenWindow(const std::string& title, int width, int height) = 0;
  // Shows the canvas's frame, called by Flip: only the area where it differs from the
  // frame the window shows, nothing when they are equal.
  virtual void Present(Canvas& canvas) = 0;
  // Collects the pending events into input without blocking. Called by every input query;
  // a backend whose collection is slow may leave out one that comes within a moment of the
  // last (CollectionPace).
  virtual void PumpEvents(Input& input) = 0;
  // Handles events while it blocks; returns once the monotonic clock reached deadline.
  // Called once a frame, also when the deadline has already passed: a backend that must
  // give control away to let its events in (the page) does so then too.
  virtual void BlockUntil(std::int64_t deadline_us, Input& input) = 0;
  // Sleeps until at least one window event has been handled into input, however long that
  // takes, and returns true; the game is at rest meanwhile and its window shows its frame.
  // A backend that cannot tell when events come returns false at once.
  virtual bool SleepUntilEvent(Input& input) = 0;
  // Monotonic time in microseconds.
  virtual std::int64_t NowMicros() = 0;
  // A modal box over the game window. Returns false when none could be shown. Called from
  // the fault handler, so it must not rely on the game's state.
  virtual bool ShowMessageBox(const char* caption, const char* text) = 0;
  // Whether the player asked for colour marks. A desktop window has no way of asking (the
  // game reads no command line, environment or settings), so only the page says yes.
  virtual bool ColourMarksWanted();
  // The level, zoom or counters changed (ShowPlayView); only a page has a use for it.
  virtual void PlayViewChanged(const PlayView& /*view*/) {}
};

}  // namespace platform
