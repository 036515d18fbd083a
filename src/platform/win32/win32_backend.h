// The game's window on Win32: a fixed-size window drawn through GDI from the canvas,
// messages handled on the game's thread, waiting on a high-resolution waitable timer while
// messages keep flowing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/input/collection_pace.h"
#include "platform/input/input.h"
#include "platform/draw/presented_frame.h"
#include "win32_events.h"

namespace platform::win32 {

// Made by CreateSystemBackend for the executable; the runtime owns it until the process ends.
class Win32Backend final : public Backend {
 public:
  Win32Backend();
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;
  ~Win32Backend() override;

  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(Canvas& canvas) override;
  void PumpEvents(Input& input) override;
  void BlockUntil(std::int64_t deadline_us, Input& input) override;
  bool SleepUntilEvent(Input& input) override;
  std::int64_t NowMicros() override;
  bool ShowMessageBox(const char* caption, const char* text) override;

 private:
  // The window class's procedure: finds the backend the window was made for and lets it
  // handle the message.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Copies this area of the last presented frame into the bitmap the window is drawn from.
  void CopyIntoBitmap(const WindowArea& area);
  // Puts this area of the bitmap into the window's client area through this device context.
  bool Blit(HDC device, const RECT& area);
  void Paint(HWND window);
  // Closes what was opened and throws StartupError naming the cause.
  [[noreturn]] void FailToOpen(const std::string& step);
  void DestroyGameWindow();
  void StartWaitTimer();
  void StopWaitTimer();
  // Handles every message waiting in the thread's queue, feeding input.
  void Collect(Input& input);

  HWND window_ = nullptr;
  bool class_registered_ = false;
  PresentedFrame last_frame_;
  // The last presented frame as a bitmap, for the presents and for WM_PAINT, which may
  // come at any time between two frames.
  BITMAPINFO frame_format_{};
  HDC frame_device_ = nullptr;
  HBITMAP frame_bitmap_ = nullptr;
  HGDIOBJ first_bitmap_ = nullptr;
  void* frame_bits_ = nullptr;
  // Where the window procedure puts input: the runtime's, once the game first asks for
  // it; events before that go to the discarded one.
  Input discarded_input_;
  Input* input_ = &discarded_input_;
  MessageTranslator translator_;
  // Under Wine each collection waits on the wine server, which is slow on a busy machine.
  CollectionPace collection_pace_;
  // Counts of the monotonic clock per second.
  std::int64_t clock_frequency_ = 1;
  HANDLE wait_timer_ = nullptr;
  // Set when the system's timer resolution was raised for a timer without high resolution.
  bool raised_timer_resolution_ = false;
};

}  // namespace platform::win32
