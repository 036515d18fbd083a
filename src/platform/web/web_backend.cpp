// Opening the page's canvas, presenting the canvas through ImageData, waiting asleep, the
// clock and the page's message box.
#include "web_backend.h"

#include <emscripten/emscripten.h>

#include "platform/faults/errors.h"
#include "platform/system/system_backend.h"

namespace platform {
namespace web {
namespace {

constexpr std::int64_t kMicrosPerMilli = 1'000;
constexpr std::uint8_t kOpaque = 0xFF;

// Returns 0 when the page has no canvas of that size to draw on.
EM_JS(int, OpenCanvas, (const char* title, int width, int height), {
  document.title = UTF8ToString(title);
  const canvas = document.getElementById('screen');
  if (!canvas || canvas.width !== width || canvas.height !== height) return 0;
  Module.plimsawScreen = canvas.getContext('2d', {alpha: false});
  return Module.plimsawScreen ? 1 : 0;
});

// Returns 0 when the page has no canvas #screen-change to lay over the other. Its changes
// reach the screen on a path of their own, without the page being drawn anew: a change
// that stays in one place costs the browser two fifths less there.
EM_JS(int, OpenLayer, (), {
  const layer = document.getElementById('screen-change');
  Module.plimsawLayerCanvas = layer;
  Module.plimsawLayer = layer && layer.getContext('2d', {alpha: false, desynchronized: true});
  return Module.plimsawLayer ? 1 : 0;
});

// Puts an image of width x height pixels onto the canvas, or the layer, with its top-left
// at (left, top) of it. Only the changed area is handed over: the browser converts every
// pixel it is given.
EM_JS(void, PutArea, (const std::uint8_t* rgba, int width, int height, int left, int top, int onto_layer), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  const context = onto_layer ? Module.plimsawLayer : Module.plimsawScreen;
  context.putImageData(new ImageData(bytes, width, height), left, top);
});

// Sizes the layer, emptied, and lays it over that area of the canvas, in shares of the
// canvas so that it scales with it.
EM_JS(void, MoveLayer, (int left, int top, int width, int height, int whole_width, int whole_height), {
  const layer = Module.plimsawLayerCanvas;
  layer.width = width;
  layer.height = height;
  const share = (part, whole) => (100 * part / whole) + '%';
  layer.style.left = share(left, whole_width);
  layer.style.top = share(top, whole_height);
  layer.style.width = share(width, whole_width);
  layer.style.height = share(height, whole_height);
});

EM_JS(void, ShowLayer, (int shown), {
  Module.plimsawLayerCanvas.style.visibility = shown ? 'visible' : 'hidden';
});

// Asleep, with no timer and no animation frame, until a listener of the page wakes the game
// (WakeGame in web_listeners.cpp) or the page is shown again.
EM_ASYNC_JS(void, SleepUntilPageEvent, (), {
  await new Promise(resolve => { Module.plimsawWake = resolve; });
  Module.plimsawWake = null;
});

EM_JS(int, PageHidden, (), { return document.hidden ? 1 : 0; });

// The page's own modal box; returns 0 when the page has none.
EM_JS(int, PageMessageBox, (const char* caption, const char* text), {
  if (typeof Module.plimsawShowBox !== 'function') return 0;
  Module.plimsawShowBox(UTF8ToString(caption), UTF8ToString(text));
  return 1;
});

// The page sets Module.plimsawColourMarks from its checkbox, at start and on every change.
EM_JS(int, PageWantsColourMarks, (), { return Module.plimsawColourMarks ? 1 : 0; });

}  // namespace

WebBackend::~WebBackend() { events_.Stop(); }

void WebBackend::OpenWindow(const std::string& title, int width, int height) {
  if (width != Canvas::kWidth || height != Canvas::kHeight ||
      OpenCanvas(title.c_str(), width, height) == 0) {
    throw StartupError("the page has no 800 x 600 canvas with the id \"screen\" to draw on");
  }
  rgba_.assign(static_cast<std::size_t>(width) * height * 4, kOpaque);
  has_layer_ = OpenLayer() != 0;
  events_.Start();
  open_ = true;
}

void WebBackend::Present(Canvas& canvas) {
  if (!open_) return;
  const WindowArea area = last_frame_.Take(canvas);
  if (area.Empty()) return;
  if (!has_layer_) {
    Put(area, area, false);
  } else {
    const LayerPlan plan = layer_.Plan(area);
    if (plan.move_layer) {
      MoveLayer(plan.layer.left, plan.layer.top, plan.layer.Width(), plan.layer.Height(), Canvas::kWidth,
                Canvas::kHeight);
    }
    if (!plan.onto_screen.Empty()) Put(plan.onto_screen, WholeWindow(), false);
    if (!plan.onto_layer.Empty()) Put(plan.onto_layer, plan.layer, true);
    if (plan.layer_shown != layer_shown_) ShowLayer(plan.layer_shown ? 1 : 0);
    layer_shown_ = plan.layer_shown;
  }
  last_frame_.Shown();
}

void WebBackend::Put(const WindowArea& area, const WindowArea& onto, bool onto_layer) {
  const Pixel* pixels = last_frame_.Data();
  std::uint8_t* byte = rgba_.data();
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x, byte += 4) {
      const Pixel pixel = pixels[static_cast<std::size_t>(y) * Canvas::kWidth + x];
      byte[0] = static_cast<std::uint8_t>(pixel >> 16);
      byte[1] = static_cast<std::uint8_t>(pixel >> 8);
      byte[2] = static_cast<std::uint8_t>(pixel);
    }
  }
  PutArea(rgba_.data(), area.Width(), area.Height(), area.left - onto.left, area.top - onto.top, onto_layer ? 1 : 0);
}

void WebBackend::PumpEvents(Input& input) { events_.FeedInto(input); }

// The browser delivers the page's events and draws only while the game sleeps, so a frame
// that is already late still sleeps once, for no time: otherwise frames slower than the
// period would hold the tab for good, and not even Escape would reach the game. Timers wake
// it in whole milliseconds, never early, so the sleep is rounded up.
bool WebBackend::SleepUntilEvent(Input& input) {
  if (!events_.Queued()) SleepUntilPageEvent();
  PumpEvents(input);
  return true;
}

// A hidden page sleeps until it is shown again: nobody sees its frames meanwhile.
void WebBackend::BlockUntil(std::int64_t deadline_us, Input& input) {
  while (PageHidden() != 0) SleepUntilPageEvent();
  std::int64_t now = NowMicros();
  do {
    const std::int64_t left_us = deadline_us > now ? deadline_us - now : 0;
    emscripten_sleep(static_cast<unsigned>((left_us + kMicrosPerMilli - 1) / kMicrosPerMilli));
    now = NowMicros();
  } while (now < deadline_us);
  PumpEvents(input);
}

std::int64_t WebBackend::NowMicros() {
  return static_cast<std::int64_t>(emscripten_get_now() * kMicrosPerMilli);
}

bool WebBackend::ShowMessageBox(const char* caption, const char* text) {
  return PageMessageBox(caption, text) != 0;
}

bool WebBackend::ColourMarksWanted() { return PageWantsColourMarks() != 0; }

}  // namespace web

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<web::WebBackend>(); }

}  // namespace platform
