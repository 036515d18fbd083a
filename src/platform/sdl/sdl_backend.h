// The game's window on SDL2: a software framebuffer window without GL, events handled on
// the game's thread, waiting on SDL's event queue and then on the monotonic clock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/draw/presented_frame.h"
#include "sdl_arrivals.h"

namespace platform::sdl {

// Made by CreateSystemBackend for the executable; the runtime owns it until the process ends.
class SdlBackend final : public Backend {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(Canvas& canvas) override;
  void PumpEvents(Input& input) override;
  void BlockUntil(std::int64_t deadline_us, Input& input) override;
  bool SleepUntilEvent(Input& input) override;
  std::int64_t NowMicros() override;
  bool ShowMessageBox(const char* caption, const char* text) override;

 private:
  void Close();
  // Closes what was opened and throws StartupError naming the cause.
  [[noreturn]] void FailToOpen(const std::string& cause);
  // Puts the whole of the last presented frame into the window, when it was exposed.
  void ShowLastFrame();
  // Puts this area of the last presented frame into the window; false when it could not.
  bool Show(const WindowArea& area);
  void Handle(const SDL_Event& event, Input& input);
  // SDL's whole pump: reads the X connection and runs SDL's chores, and hands over every
  // event it queued.
  void PumpAll(Input& input);

  SDL_Window* window_ = nullptr;
  // The surface the last frame went into.
  SDL_Surface* last_surface_ = nullptr;
  bool video_ = false;
  // Kept for the window's exposure, which may find the window's own copy gone.
  PresentedFrame last_frame_;
  // Tells the input queries when they need not pump.
  ArrivalWatch arrivals_;
};

}  // namespace platform::sdl
