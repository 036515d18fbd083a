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

// Puts the dirty rectangle (left, top, width, height) of the whole frame onto the canvas.
EM_JS(void, PutFrame, (const std::uint8_t* rgba, int width, int height, int left, int top, int dirty_width,
                       int dirty_height), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  Module.plimsawScreen.putImageData(new ImageData(bytes, width, height), 0, 0, left, top, dirty_width, dirty_height);
});

// The page's own modal box; returns 0 when the page has none.
EM_JS(int, PageMessageBox, (const char* caption, const char* text), {
  if (typeof Module.plimsawShowBox !== 'function') return 0;
  Module.plimsawShowBox(UTF8ToString(caption), UTF8ToString(text));
  return 1;
});

}  // namespace

WebBackend::~WebBackend() { events_.Stop(); }

void WebBackend::OpenWindow(const std::string& title, int width, int height) {
  if (width != Canvas::kWidth || height != Canvas::kHeight ||
      OpenCanvas(title.c_str(), width, height) == 0) {
    throw StartupError("the page has no 800 x 600 canvas with the id \"screen\" to draw on");
  }
  rgba_.assign(static_cast<std::size_t>(width) * height * 4, kOpaque);
  events_.Start();
  open_ = true;
}

void WebBackend::Present(Canvas& canvas) {
  if (!open_) return;
  const WindowArea area = last_frame_.Take(canvas);
  if (area.Empty()) return;
  const Pixel* pixels = last_frame_.Data();
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Canvas::kWidth + x;
      rgba_[4 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
      rgba_[4 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
      rgba_[4 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
  }
  PutFrame(rgba_.data(), Canvas::kWidth, Canvas::kHeight, area.left, area.top, area.Width(), area.Height());
  last_frame_.Shown();
}

void WebBackend::PumpEvents(Input& input) { events_.FeedInto(input); }

// The browser delivers the page's events and draws only while the game sleeps, so a frame
// that is already late still sleeps once, for no time: otherwise frames slower than the
// period would hold the tab for good, and not even Escape would reach the game. Timers wake
// it in whole milliseconds, never early, so the sleep is rounded up.
void WebBackend::BlockUntil(std::int64_t deadline_us, Input& input) {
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

}  // namespace web

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<web::WebBackend>(); }

}  // namespace platform
