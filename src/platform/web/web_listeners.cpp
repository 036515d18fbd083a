// The browser's listeners on the page, which hand each event's fields to the PageEvents.
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

#include "web_events.h"

namespace platform::web {
namespace {

constexpr const char* kCanvasSelector = "#screen";
// The page's buttons that stand for the keys a touch screen lacks.
constexpr const char* kRestartLevelSelector = "#restart-level";
constexpr const char* kQuitSelector = "#quit";

// Wakes the game where it sleeps at rest (SleepUntilPageEvent in web_backend.cpp): called by
// every listener once its event is queued.
EM_JS(void, WakeGame, (), {
  if (Module.plimsawWake) Module.plimsawWake();
});

std::string_view FieldText(const char* field, std::size_t size) {
  return std::string_view(field, strnlen(field, size));
}

// Returns true for keys the page must not act on, which stops their default action.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* events_data) {
  auto& events = *static_cast<PageEvents*>(events_data);
  const std::string_view key = FieldText(event->key, sizeof event->key);
  const std::string_view code = FieldText(event->code, sizeof event->code);
  const bool stop = type == EMSCRIPTEN_EVENT_KEYUP
                        ? events.KeyUp(key, code)
                        : events.KeyDown(key, code, {event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0},
                                         event->repeat != 0);
  WakeGame();
  return stop ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* events_data) {
  static_cast<PageEvents*>(events_data)->Wheel(event->deltaY, static_cast<int>(event->deltaMode), event->mouse.timestamp);
  WakeGame();
  return EM_TRUE;
}

// Stops the touch's default actions (scrolling, zooming, the mouse events made up after it).
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* events_data) {
  auto& events = *static_cast<PageEvents*>(events_data);
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    events.TouchCancelled();
    WakeGame();
    return EM_TRUE;
  }
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const auto x = static_cast<double>(touch.clientX);
    const auto y = static_cast<double>(touch.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) events.TouchStarted(touch.identifier, x, y);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) events.TouchMoved(touch.identifier, x, y);
    else events.TouchEnded(touch.identifier);
  }
  WakeGame();
  return EM_TRUE;
}

EM_BOOL OnRestartLevelButton(int /*type*/, const EmscriptenMouseEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->ButtonClicked("r");
  WakeGame();
  return EM_TRUE;
}

EM_BOOL OnQuitButton(int /*type*/, const EmscriptenMouseEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->ButtonClicked("Escape");
  WakeGame();
  return EM_TRUE;
}

EM_BOOL OnFocus(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->FocusChanged();
  WakeGame();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->FocusChanged();
  WakeGame();
  return EM_FALSE;
}

// Listeners given nullptr as their function are removed.
void Listen(PageEvents* events, bool on) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, events, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, events, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_wheel_callback(kCanvasSelector, events, EM_TRUE, on ? OnWheel : nullptr);
  emscripten_set_touchstart_callback(kCanvasSelector, events, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchmove_callback(kCanvasSelector, events, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchend_callback(kCanvasSelector, events, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchcancel_callback(kCanvasSelector, events, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_click_callback(kRestartLevelSelector, events, EM_TRUE, on ? OnRestartLevelButton : nullptr);
  emscripten_set_click_callback(kQuitSelector, events, EM_TRUE, on ? OnQuitButton : nullptr);
  // The window's own focus only: a button of the page that takes or gives back the focus
  // is no change of the window's, and must not drop the key it has just pressed.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, on ? OnFocus : nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, on ? OnFocus : nullptr);
  emscripten_set_visibilitychange_callback(events, EM_TRUE, on ? OnVisibility : nullptr);
}

}  // namespace

void PageEvents::Start() {
  if (!listening_) Listen(this, true);
  listening_ = true;
}

void PageEvents::Stop() {
  if (listening_) Listen(this, false);
  listening_ = false;
}

}  // namespace platform::web
