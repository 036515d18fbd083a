// The queue between the page's listeners and the Input, and what each event's fields mean.
#include "web_events.h"

#include "platform/input/keys.h"

namespace platform::web {

// Each listener call becomes zero or more entries in queue_, whose code field holds a virtual key,
// a character or a notch count depending on the kind. Nothing reaches the Input until FeedInto
// replays the entries in order, so a press comes before the character it typed. Touches pass
// through touches_, which leaves its actions in gestures_, and Queue turns those into the same
// kinds that keys and the wheel produce.
bool PageEvents::KeyDown(std::string_view key, std::string_view code, Modifiers held, bool repeat) {
  const int virtual_key = VirtualKeyOf(key, code);
  if (virtual_key != 0) queue_.push_back({repeat ? Kind::kRepeat : Kind::kDown, virtual_key});
  const int character = TypedCharacterOf(virtual_key, key, held);
  if (character != 0) queue_.push_back({Kind::kChar, character});
  return MovesThePage(virtual_key);
}

bool PageEvents::KeyUp(std::string_view key, std::string_view code) {
  const int virtual_key = VirtualKeyOf(key, code);
  if (virtual_key != 0) queue_.push_back({Kind::kUp, virtual_key});
  return MovesThePage(virtual_key);
}

void PageEvents::Wheel(double delta_y, int delta_mode, double time_ms) {
  const int notches = wheel_.Turn(delta_y, delta_mode, time_ms);
  // Zero is common here: small deltas stay inside wheel_ until they add up to a notch.
  if (notches != 0) queue_.push_back({Kind::kWheel, notches});
}

void PageEvents::FocusChanged() { queue_.push_back({Kind::kFocus, 0}); }

void PageEvents::TouchStarted(long id, double x, double y) {
  // Emptied first, since Queue walks the whole vector and it still holds the previous touch call's
  // actions.
  gestures_.clear();
  touches_.FingerDown(id, x, y, gestures_);
  Queue(gestures_);
}

void PageEvents::TouchMoved(long id, double x, double y) {
  gestures_.clear();
  touches_.FingerMoved(id, x, y, gestures_);
  Queue(gestures_);
}

void PageEvents::TouchEnded(long id) {
  gestures_.clear();
  touches_.FingerUp(id, gestures_);
  Queue(gestures_);
}

void PageEvents::TouchCancelled() {
  gestures_.clear();
  touches_.Cancelled(gestures_);
  Queue(gestures_);
}

void PageEvents::ButtonClicked(std::string_view key) {
  // With an empty code only the key field can find the virtual key: "r" queues the letter's press,
  // the character 'r' and the release.
  KeyDown(key, "", {}, false);
  KeyUp(key, "");
}

// A tap types a space as the space bar does: pressed, typed, released.
void PageEvents::Queue(const std::vector<GestureAction>& actions) {
  for (const GestureAction& action : actions) {
    switch (action.kind) {
      case GestureAction::Kind::kPress: queue_.push_back({Kind::kDown, action.value}); break;
      case GestureAction::Kind::kRelease: queue_.push_back({Kind::kUp, action.value}); break;
      case GestureAction::Kind::kTap:
        queue_.push_back({Kind::kDown, keys::kSpace});
        queue_.push_back({Kind::kChar, ' '});
        queue_.push_back({Kind::kUp, keys::kSpace});
        break;
      case GestureAction::Kind::kWheel: queue_.push_back({Kind::kWheel, action.value}); break;
    }
  }
}

void PageEvents::FeedInto(Input& input) {
  for (const Event& event : queue_) {
    switch (event.kind) {
      case Kind::kDown: input.KeyDown(event.code, false); break;
      case Kind::kRepeat: input.KeyDown(event.code, true); break;
      case Kind::kUp: input.KeyUp(event.code); break;
      case Kind::kChar: input.CharTyped(event.code); break;
      case Kind::kWheel: input.WheelTurned(event.code); break;
      case Kind::kFocus: input.FocusChanged(); break;
    }
  }
  // Without this the next call would replay the same events, and Queued would stay true, so
  // SleepUntilEvent would no longer sleep.
  queue_.clear();
}

}  // namespace platform::web
