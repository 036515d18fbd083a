// Opening the SDL window, presenting the canvas through the window's framebuffer, and the
// message box.
#include "sdl_backend.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/faults/errors.h"
#include "platform/system/system_backend.h"

namespace platform {
namespace sdl {
namespace {

// The canvas's pixel layout, 0x00RRGGBB in a 32-bit word.
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_RGB888;
constexpr int kCanvasPitch = Canvas::kWidth * static_cast<int>(sizeof(Pixel));

// SDL falls back to drivers that draw into memory only; the game would run unseen there.
bool DrawsOnNoScreen(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string NoDisplayCause() {
  std::string cause = "no display found, SDL reached neither X11 nor Wayland";
  if (std::getenv("DISPLAY") == nullptr) cause += " (DISPLAY is not set)";
  return cause;
}

}  // namespace

SdlBackend::~SdlBackend() { Close(); }

void SdlBackend::Close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_) SDL_Quit();
  video_ = false;
}

void SdlBackend::FailToOpen(const std::string& cause) {
  Close();
  throw StartupError("the game window could not be opened: " + cause);
}

void SdlBackend::OpenWindow(const std::string& title, int width, int height) {
  // Interrupt and terminate signals end the game as they end any program; SDL would turn
  // them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own framebuffer, not a GL surface: presenting costs a fraction of the time
  // and of the processor.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) FailToOpen(SDL_GetError());
  video_ = true;
  if (DrawsOnNoScreen(SDL_GetCurrentVideoDriver())) FailToOpen(NoDisplayCause());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, SDL_WINDOW_SHOWN);
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) FailToOpen(SDL_GetError());
  SDL_StartTextInput();
  arrivals_.Watch(window_);
}

void SdlBackend::Present(Canvas& canvas) {
  if (window_ == nullptr) return;
  const WindowArea area = last_frame_.Take(canvas);
  if (!area.Empty() && Show(area)) last_frame_.Shown();
}

void SdlBackend::ShowLastFrame() { Show(WholeWindow()); }

// SDL replaces the window's surface when it invalidates the old one, so it is asked for
// anew each time; a new surface holds nothing yet and gets the whole frame.
bool SdlBackend::Show(const WindowArea& area) {
  if (window_ == nullptr) return false;
  arrivals_.ConnectionUsed();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  const WindowArea whole_or_area = surface == last_surface_ ? area : WholeWindow();
  const WindowArea shown{whole_or_area.left, whole_or_area.top, std::min(whole_or_area.right, surface->w),
                         std::min(whole_or_area.bottom, surface->h)};
  if (shown.Empty()) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const Pixel* from = last_frame_.Data() + static_cast<std::size_t>(shown.top) * Canvas::kWidth + shown.left;
  auto* to = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(shown.top) * surface->pitch +
             static_cast<std::ptrdiff_t>(shown.left) * surface->format->BytesPerPixel;
  const int converted = SDL_ConvertPixels(shown.Width(), shown.Height(), kCanvasFormat, from, kCanvasPitch,
                                          surface->format->format, to, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const SDL_Rect rect{shown.left, shown.top, shown.Width(), shown.Height()};
  if (converted != 0 || SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) return false;
  last_surface_ = surface;
  return true;
}

// SDL shows a simple box before its video is started too, so a fault before the window
// opens still gets one. As on Windows, the box is owned by the game window only while that
// window has the input focus, so it stays in front of it there; otherwise it stands alone
// and does not pull a window in the background to the front.
bool SdlBackend::ShowMessageBox(const char* caption, const char* text) {
  SDL_Window* const owner =
      window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0 ? window_ : nullptr;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, owner) == 0;
}

}  // namespace sdl

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<sdl::SdlBackend>(); }

}  // namespace platform
