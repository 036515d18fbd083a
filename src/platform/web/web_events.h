// The page's events as they come: keys, wheel, touches, the page's buttons and focus changes
// are queued by the browser's listeners while the game sleeps and fed to the Input when the
// game collects its events, as a window system's queue holds them on the desktop.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "web_keys.h"
#include "web_touch.h"

namespace platform::web {

class PageEvents {
 public:
  PageEvents() = default;
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  // Listens to the document's keys, the canvas's wheel and touches, the page's buttons and
  // the window's focus. Called once the canvas is open.
  void Start();
  // Stops listening; the page's own key and wheel actions come back.
  void Stop();
  // Feeds the queued events into input, oldest first, and empties the queue.
  void FeedInto(Input& input);
  // Whether events wait in the queue.
  bool Queued() const { return !queue_.empty(); }

  // ---- Called by the listeners with the DOM event's fields ----
  // A key went down: its press when it has a virtual-key code, and the character it types,
  // which a key without a code may type too. Returns true when the page must not act on the
  // key, which stops its default action.
  bool KeyDown(std::string_view key, std::string_view code, Modifiers held, bool repeat);
  // A key went up; returns as KeyDown does.
  bool KeyUp(std::string_view key, std::string_view code);
  void Wheel(double delta_y, int delta_mode, double time_ms);
  void FocusChanged();
  // A touch point on the canvas landed, moved or lifted (TouchGestures), in CSS pixels; the
  // browser cancelled the touches.
  void TouchStarted(long id, double x, double y);
  void TouchMoved(long id, double x, double y);
  void TouchEnded(long id);
  void TouchCancelled();
  // One of the page's buttons that stand for a key was clicked: the key (a key field, "r"
  // or "Escape") goes down and up as from the keyboard.
  void ButtonClicked(std::string_view key);

 private:
  enum class Kind { kDown, kRepeat, kUp, kChar, kWheel, kFocus };
  struct Event {
    Kind kind;
    int code;  // the key's or character's code, or the wheel's notches
  };

  void Queue(const std::vector<GestureAction>& actions);

  std::vector<Event> queue_;
  WheelNotchCounter wheel_;
  TouchGestures touches_;
  std::vector<GestureAction> gestures_;  // what the last touch point did, reused
  bool listening_ = false;
};

}  // namespace platform::web
