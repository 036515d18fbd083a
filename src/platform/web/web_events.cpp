// The listeners on the page and the queue between them and the Input.
#include "web_events.h"

#include <emscripten/html5.h>

#include <cstring>
#include <string_view>

#include "web_keys.h"

namespace platform::web {
namespace {

constexpr const char* kCanvasSelector = "#screen";

std::string_view FieldText(const char* field, std::size_t size) {
  return std::string_view(field, strnlen(field, size));
}

// Returns true for keys the page must not act on, which stops their default action.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* events_data) {
  auto& events = *static_cast<PageEvents*>(events_data);
  const std::string_view key = FieldText(event->key, sizeof event->key);
  const int code = VirtualKeyOf(key, FieldText(event->code, sizeof event->code));
  if (code == 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYUP) {
    events.KeyUp(code);
  } else {
    const Modifiers held{event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0};
    events.KeyDown(code, event->repeat != 0, TypedCharacterOf(code, key, held));
  }
  return MovesThePage(code) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* events_data) {
  static_cast<PageEvents*>(events_data)->Wheel(WheelNotchesOf(event->deltaY, static_cast<int>(event->deltaMode)));
  return EM_TRUE;
}

EM_BOOL OnFocus(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->FocusChanged();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* /*event*/, void* events_data) {
  static_cast<PageEvents*>(events_data)->FocusChanged();
  return EM_FALSE;
}

// Listeners given nullptr as their function are removed.
void Listen(PageEvents* events, bool on) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, events, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, events, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_wheel_callback(kCanvasSelector, events, EM_TRUE, on ? OnWheel : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_TRUE, on ? OnFocus : nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_TRUE, on ? OnFocus : nullptr);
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

void PageEvents::KeyDown(int code, bool repeat, int character) {
  queue_.push_back({repeat ? Kind::kRepeat : Kind::kDown, code, 0});
  if (character != 0) queue_.push_back({Kind::kChar, character, 0});
}

void PageEvents::KeyUp(int code) { queue_.push_back({Kind::kUp, code, 0}); }
void PageEvents::Wheel(double notches) { queue_.push_back({Kind::kWheel, 0, notches}); }
void PageEvents::FocusChanged() { queue_.push_back({Kind::kFocus, 0, 0}); }

void PageEvents::FeedInto(Input& input) {
  for (const Event& event : queue_) {
    switch (event.kind) {
      case Kind::kDown: input.KeyDown(event.code, false); break;
      case Kind::kRepeat: input.KeyDown(event.code, true); break;
      case Kind::kUp: input.KeyUp(event.code); break;
      case Kind::kChar: input.CharTyped(event.code); break;
      case Kind::kWheel: input.WheelTurned(event.notches); break;
      case Kind::kFocus: input.FocusChanged(); break;
    }
  }
  queue_.clear();
}

}  // namespace platform::web
