// The page's events as they come: keys, wheel and focus changes are queued by the
// browser's listeners while the game sleeps and fed to the Input when the game collects
// its events, as a window system's queue holds them on the desktop.
#pragma once

#include <vector>

#include "platform/input/input.h"

namespace platform::web {

class PageEvents {
 public:
  PageEvents() = default;
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  // Listens to the document's keys, the canvas's wheel and the window's focus. Called once
  // the canvas is open.
  void Start();
  // Stops listening; the page's own key and wheel actions come back.
  void Stop();
  // Feeds the queued events into input, oldest first, and empties the queue.
  void FeedInto(Input& input);

  // ---- Called by the listeners ----
  void KeyDown(int code, bool repeat, int character);
  void KeyUp(int code);
  void Wheel(double notches);
  void FocusChanged();

 private:
  enum class Kind { kDown, kRepeat, kUp, kChar, kWheel, kFocus };
  struct Event {
    Kind kind;
    int code;
    double notches;
  };

  std::vector<Event> queue_;
  bool listening_ = false;
};

}  // namespace platform::web
