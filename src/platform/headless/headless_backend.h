// A backend without a screen for tests and tools: input scripted per frame, a virtual
// clock that jumps to each deadline (nothing ever sleeps), and the presented frames
// readable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/draw/presented_frame.h"

namespace platform::headless {

// When, within a pass of the game's loop, a scripted event arrives.
enum class Phase {
  // At the first event collection after the frame was presented: in the main loop that is
  // the quit test, so keys other than Escape wait there for the next update.
  kFrameStart,
  // At the first collection of the next pass's update, after the quit test's collections.
  kUpdate,
  // At the first collection after the queries of the next pass's update with the square at
  // rest (the wheel, the four arrows and the restart key), before its keyboard flush: late
  // for that update. Not before the first frame.
  kAfterTheQueries,
  // While the next pass waits on the frame timer.
  kWait,
};

// The main loop's quit test collects events this many times after each present (the close
// query, then the Escape query).
inline constexpr int kQuitTestCollections = 2;
// The update with the square at rest collects this many times: the wheel, the four arrows
// and the restart key.
inline constexpr int kUpdateQueriesAtRest = 6;

// Thrown when a run presents more frames than its limit, so a test whose game never
// ends fails instead of hanging.
struct FrameLimitReached {
  int frames;
};

class HeadlessBackend final : public Backend {
 public:
  // ---- Scripting; frame n is the moment after n frames of the game were presented ----
  void Press(int frame, int code, Phase phase = Phase::kFrameStart);  // down and up
  void KeyDown(int frame, int code, bool repeat = false, Phase phase = Phase::kFrameStart);
  void KeyUp(int frame, int code, Phase phase = Phase::kFrameStart);
  void Type(int frame, int character, Phase phase = Phase::kFrameStart);
  void Wheel(int frame, int units, Phase phase = Phase::kFrameStart);
  void Close(int frame, Phase phase = Phase::kFrameStart);
  // Makes the pass of that frame take this much longer on the virtual clock.
  void Delay(int frame, std::int64_t micros);
  // A key pressed at a moment of the virtual clock rather than after a frame: the first
  // collection at or after it takes it in, a wait's once the wait has reached it.
  void PressAt(std::int64_t at_us, int code);

  // Whether a Wait at rest sleeps, as the machine's backends do: the clock jumps to the next
  // key pressed at a moment. Off, the game is played frame by frame.
  bool sleeps_at_rest = false;
  // How often a Wait slept so.
  int Sleeps() const { return sleeps_; }

  // Called with each presented game frame (not the two black ones of the opening).
  std::function<void(int frame, const Canvas&)> on_present;
  int frame_limit = 20000;
  // The player's choice of colour marks, as the page's checkbox gives it.
  bool colour_marks = false;

  int FramesPresented() const { return frames_; }
  bool WindowOpen() const { return window_open_; }
  const std::string& Title() const { return title_; }
  // What the window shows: the areas of the presented frames, each copied in as it changed.
  const std::vector<Pixel>& LastFrame() const { return window_; }
  // The area the last present changed; empty when the frame equalled the one before.
  const WindowArea& LastPresentedArea() const { return last_area_; }

  // ---- Backend ----
  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(Canvas& canvas) override;
  void PumpEvents(Input& input) override;
  void BlockUntil(std::int64_t deadline_us, Input& input) override;
  bool SleepUntilEvent(Input& input) override;
  std::int64_t NowMicros() override { return now_us_; }
  bool ShowMessageBox(const char* caption, const char* text) override;
  bool ColourMarksWanted() override { return colour_marks; }

 private:
  enum class Kind { kDown, kRepeat, kUp, kChar, kWheel, kClose, kDelay };
  struct Event {
    int frame;
    Phase phase;
    Kind kind;
    std::int64_t value;
    std::int64_t at_us = -1;  // a moment of the clock, or none for an event after a frame
    bool done = false;
  };

  void Add(int frame, Phase phase, Kind kind, std::int64_t value, std::int64_t at_us = -1);
  void Deliver(Phase phase, Input& input);

  std::vector<Event> script_;
  PresentedFrame presented_;
  std::vector<Pixel> window_ = std::vector<Pixel>(static_cast<std::size_t>(Canvas::kWidth) * Canvas::kHeight);
  WindowArea last_area_;
  std::string title_;
  std::int64_t now_us_ = 1'000'000;
  int presents_ = 0;
  int frames_ = 0;
  int collections_since_present_ = 0;
  int sleeps_ = 0;
  bool window_open_ = false;
};

}  // namespace platform::headless
