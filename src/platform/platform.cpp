// The contract's functions, acting on the current runtime: drawing goes to the canvas,
// queries collect the backend's events first (the keyboard's flush does not), waiting blocks
// in the backend.
#include "platform.h"

#include <algorithm>
#include <utility>

#include "platform/faults/errors.h"
#include "platform/system/frame_timer.h"
#include "platform/system/runtime.h"

namespace platform {
namespace {

Canvas& Screen() { return CurrentRuntime().canvas; }

// Collects pending window events; tools that only draw have no backend.
Input& PolledInput() {
  Runtime& runtime = CurrentRuntime();
  if (runtime.backend) runtime.backend->PumpEvents(runtime.input);
  return runtime.input;
}

// Whether the player changed a choice the picture depends on since the game last drew.
bool ChoiceChanged(Runtime& runtime) {
  return runtime.backend->ColourMarksWanted() != runtime.colour_marks_shown;
}

}  // namespace

void WindowTitle(std::string_view title) { CurrentRuntime().title = title; }

int CreateGraphics(int width, int height, int /*depth*/, int /*hertz*/, int /*flags*/) {
  Runtime& runtime = CurrentRuntime();
  if (!runtime.backend) throw StartupError("no window system to open the game window on");
  runtime.backend->OpenWindow(runtime.title, width, height);
  // The window shows black at once, and the first frame is drawn on a black buffer.
  for (int i = 0; i < 2; ++i) {
    runtime.canvas.Clear();
    runtime.backend->Present(runtime.canvas);
  }
  return 1;
}

void SetDrawOrigin(int x, int y) { Screen().SetOrigin(x, y); }
void SetColor(int r, int g, int b) { Screen().SetColor(r, g, b); }
void Cls() { Screen().Clear(); }
void DrawRect(int x, int y, int w, int h) { Screen().FillRect(x, y, w, h); }
void DrawLine(int x1, int y1, int x2, int y2, int last) { Screen().Line(x1, y1, x2, y2, last != 0); }
void DrawOval(int x, int y, int w, int h) { Screen().FillOval(x, y, w, h); }
void DrawString(std::string_view text, int x, int y) { Screen().Text(text, x, y); }

void Flip(int /*sync*/) {
  Runtime& runtime = CurrentRuntime();
  if (runtime.backend) runtime.backend->Present(runtime.canvas);
}

void RestUntilInput() { CurrentRuntime().rest_until_input = true; }

void TimerDeleter::operator()(Timer* timer) const { delete timer; }

FrameTimerHandle CreateFrameTimer(int hertz) {
  Runtime& runtime = CurrentRuntime();
  const std::int64_t now = runtime.backend ? runtime.backend->NowMicros() : 0;
  return FrameTimerHandle(new Timer(hertz, now));
}

int Wait(Timer& timer) {
  Runtime& runtime = CurrentRuntime();
  const bool rest = std::exchange(runtime.rest_until_input, false);
  if (!runtime.backend) return timer.TakeTicks(timer.NextDeadline());
  Backend& backend = *runtime.backend;
  std::int64_t deadline = timer.NextDeadline();
  if (rest && runtime.input.Quiet() && !ChoiceChanged(runtime)) {
    // Events that change nothing for the game (a key let go, the focus) sleep on; a choice of
    // the player's that changes the picture (the page's colour marks) wakes it for one frame.
    while (backend.SleepUntilEvent(runtime.input) && runtime.input.Quiet() && !ChoiceChanged(runtime)) {
    }
    // The frames go on at the timer's ticks, as if every one had been waited for.
    deadline = std::max(deadline, timer.FirstTickFrom(backend.NowMicros()));
  }
  // Called also when the frame is late, so a page can give the browser its turn every frame.
  backend.BlockUntil(deadline, runtime.input);
  backend.PumpEvents(runtime.input);
  return timer.TakeTicks(backend.NowMicros());
}

int KeyHitCount(int code) { return PolledInput().TakeHits(code); }
// Forgets what the frame's queries took in and collects nothing: a press still on its way is
// the next frame's, not lost between the last query and the flush.
void FlushKeyboard() { CurrentRuntime().input.Flush(); }
int NextTypedChar() { return PolledInput().TakeChar(); }
int WheelDelta() { return PolledInput().TakeWheelNotches(); }
int CloseRequested() { return PolledInput().TakeCloseRequest() ? 1 : 0; }

bool Backend::ColourMarksWanted() { return false; }

// Tools that only draw have no backend and are told of the marks by a parameter.
int ColourMarksWanted() {
  Runtime& runtime = CurrentRuntime();
  runtime.colour_marks_shown = runtime.backend && runtime.backend->ColourMarksWanted();
  return runtime.colour_marks_shown ? 1 : 0;
}

void ShowPlayView(const PlayView& view) {
  Runtime& runtime = CurrentRuntime();
  if (view == runtime.shown_view) return;
  runtime.shown_view = view;
  if (runtime.backend) runtime.backend->PlayViewChanged(view);
}

int RandomRange(int a, int b) { return CurrentRuntime().random.Range(a, b); }

void EndProgram() { throw ProgramExit{0}; }

}  // namespace platform
