/*
 * Plays a script of input into the game and keeps the resulting picture in memory, on a virtual
 * clock. The scripting calls append events; PumpEvents, BlockUntil and SleepUntilEvent run
 * Deliver, which hands the due ones to Input in script order and marks them done. Present counts
 * frames and restarts the collection count, and these two counts and the clock decide what is due.
 */
#include "headless_backend.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "platform/input/input.h"

namespace platform::headless {
namespace {
// CreateGraphics presents two black frames before the game draws its first.
constexpr int kOpeningPresents = 2;
}  // namespace

void HeadlessBackend::Add(int frame, Phase phase, Kind kind, std::int64_t value, std::int64_t at_us) {
  script_.push_back(Event{frame, phase, kind, value, at_us});
}

void HeadlessBackend::Press(int frame, int code, Phase phase) {
  // Down goes before up because delivery follows script order: the other way round the key would
  // stay held, and Input counts no press of a held key.
  Add(frame, phase, Kind::kDown, code);
  Add(frame, phase, Kind::kUp, code);
}

void HeadlessBackend::KeyDown(int frame, int code, bool repeat, Phase phase) {
  Add(frame, phase, repeat ? Kind::kRepeat : Kind::kDown, code);
}

void HeadlessBackend::KeyUp(int frame, int code, Phase phase) { Add(frame, phase, Kind::kUp, code); }
void HeadlessBackend::Type(int frame, int character, Phase phase) { Add(frame, phase, Kind::kChar, character); }
void HeadlessBackend::Wheel(int frame, int units, Phase phase) { Add(frame, phase, Kind::kWheel, units); }
void HeadlessBackend::Close(int frame, Phase phase) { Add(frame, phase, Kind::kClose, 0); }
void HeadlessBackend::Delay(int frame, std::int64_t micros) {
  Add(frame, Phase::kFrameStart, Kind::kDelay, micros);
}

void HeadlessBackend::PressAt(std::int64_t at_us, int code) {
  Add(0, Phase::kFrameStart, Kind::kDown, code, at_us);
  Add(0, Phase::kFrameStart, Kind::kUp, code, at_us);
}

void HeadlessBackend::OpenWindow(const std::string& title, int /*width*/, int /*height*/) {
  title_ = title;
  window_open_ = true;
}

// As a window would: only the area that changed is copied into the window's pixels.
void HeadlessBackend::Present(Canvas& canvas) {
  last_area_ = presented_.Take(canvas);
  for (int y = last_area_.top; y < last_area_.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * Canvas::kWidth;
    std::copy(presented_.Data() + row + last_area_.left, presented_.Data() + row + last_area_.right,
              window_.begin() + static_cast<std::ptrdiff_t>(row) + last_area_.left);
  }
  presented_.Shown();
  if (++presents_ <= kOpeningPresents) return;
  ++frames_;
  collections_since_present_ = 0;
  if (on_present) on_present(frames_, canvas);
  // The callback has already run, so it also sees the frame that reaches the limit.
  if (frames_ >= frame_limit) throw FrameLimitReached{frames_};
}

void HeadlessBackend::Deliver(Phase phase, Input& input) {
  ++collections_since_present_;
  // Before the first frame the first collection is already the update's.
  const bool update_reached = frames_ == 0 || collections_since_present_ > kQuitTestCollections;
  // With 2 quit-test and 6 update collections, the ninth collection after a present is the first
  // to count as past the queries.
  const bool queries_done = frames_ > 0 && collections_since_present_ > kQuitTestCollections + kUpdateQueriesAtRest;
  for (Event& event : script_) {
    // The frame number is a lower bound: an event not yet delivered stays due in later frames.
    // Events without a moment carry -1, which is below the clock's start.
    if (event.done || event.frame > frames_ || event.at_us > now_us_) continue;
    if (event.at_us < 0 && event.phase == Phase::kWait && phase != Phase::kWait) continue;
    // A wait lets the event through even when the count was not reached, so a pass with fewer
    // queries can still get it.
    if (event.phase == Phase::kUpdate && !update_reached && phase != Phase::kWait) continue;
    if (event.phase == Phase::kAfterTheQueries && !queries_done && phase != Phase::kWait) continue;
    event.done = true;
    const int value = static_cast<int>(event.value);
    switch (event.kind) {
      case Kind::kDown: input.KeyDown(value, false); break;
      case Kind::kRepeat: input.KeyDown(value, true); break;
      case Kind::kUp: input.KeyUp(value); break;
      case Kind::kChar: input.CharTyped(value); break;
      case Kind::kWheel: input.WheelMoved(value); break;
      case Kind::kClose: input.CloseRequest(); break;
      // Events further down the script see the moved clock at once, so a key pressed at a moment
      // can come due in this same collection.
      case Kind::kDelay: now_us_ += event.value; break;
    }
  }
}

void HeadlessBackend::PumpEvents(Input& input) { Deliver(Phase::kFrameStart, input); }

// A late frame waits for nothing, so the events scripted for a wait stay for the next one.
// Keys pressed at a moment up to the deadline arrive while it waits.
void HeadlessBackend::BlockUntil(std::int64_t deadline_us, Input& input) {
  if (now_us_ >= deadline_us) return;
  Deliver(Phase::kWait, input);
  // A delay delivered just above may have carried the clock past the deadline, and it must not be
  // set back.
  if (now_us_ < deadline_us) now_us_ = deadline_us;
  Deliver(Phase::kWait, input);
}

bool HeadlessBackend::SleepUntilEvent(Input& input) {
  if (!sleeps_at_rest) return false;
  std::int64_t next_us = -1;
  for (const Event& event : script_) {
    if (!event.done && event.at_us >= 0 && (next_us < 0 || event.at_us < next_us)) next_us = event.at_us;
  }
  // With no timed event left nothing could end the sleep, so false makes Wait leave its sleeping
  // loop.
  if (next_us < 0) return false;
  ++sleeps_;
  // A moment already behind the clock is delivered without turning the clock back.
  now_us_ = std::max(now_us_, next_us);
  Deliver(Phase::kWait, input);
  return true;
}

bool HeadlessBackend::ShowMessageBox(const char* caption, const char* text) {
  std::fprintf(stderr, "[%s] %s\n", caption, text);
  return true;
}

}  // namespace platform::headless
