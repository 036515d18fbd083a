// Opening the game window, presenting the canvas through GDI, and the message box.
#include "win32_backend.h"

#include <algorithm>
#include <cstdio>

#include "platform/faults/errors.h"
#include "platform/system/system_backend.h"

namespace platform {
namespace win32 {
namespace {

constexpr const wchar_t* kWindowClass = L"PlimsawGameWindow";
// A title bar with the window menu, close and minimise buttons; no sizing border and no
// maximise button, so the client area stays as the game asked.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr WORD kPixelBits = 32;

std::wstring Widened(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// The system's text for its last error, with the error's number.
std::string LastErrorText() {
  const DWORD error = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, text, sizeof text, nullptr);
  std::string cause(text, length);
  while (!cause.empty() && (cause.back() == '\n' || cause.back() == '\r' || cause.back() == ' ')) {
    cause.pop_back();
  }
  char number[32];
  std::snprintf(number, sizeof number, "error %lu", static_cast<unsigned long>(error));
  return cause.empty() ? number : cause + " (" + number + ")";
}

// The presented frame as a top-down DIB: 0x00RRGGBB words are what a 32-bit DIB holds.
BITMAPINFO CanvasFormat() {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = Canvas::kWidth;
  format.bmiHeader.biHeight = -Canvas::kHeight;  // negative: the first row is the top one
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = kPixelBits;
  format.bmiHeader.biCompression = BI_RGB;
  return format;
}

// The window's outer rectangle for a client area of width x height, centred on the
// desktop's work area; the title bar stays on the screen when the desktop is small.
RECT CentredFrame(int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  RECT desktop{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0)) {
    desktop = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const LONG centred_left = desktop.left + (desktop.right - desktop.left - width) / 2 + frame.left;
  const LONG centred_top = desktop.top + (desktop.bottom - desktop.top - height) / 2 + frame.top;
  const LONG left = std::max(desktop.left, centred_left);
  const LONG top = std::max(desktop.top, centred_top);
  return RECT{left, top, left + frame.right - frame.left, top + frame.bottom - frame.top};
}

}  // namespace

Win32Backend::Win32Backend() : frame_format_(CanvasFormat()) {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    clock_frequency_ = frequency.QuadPart;
  }
  StartWaitTimer();
}

Win32Backend::~Win32Backend() {
  DestroyGameWindow();
  StopWaitTimer();
}

void Win32Backend::DestroyGameWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
  if (class_registered_) UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  class_registered_ = false;
  if (frame_device_ != nullptr) {
    SelectObject(frame_device_, first_bitmap_);
    DeleteDC(frame_device_);
  }
  if (frame_bitmap_ != nullptr) DeleteObject(frame_bitmap_);
  frame_device_ = nullptr;
  frame_bitmap_ = nullptr;
  frame_bits_ = nullptr;
}

void Win32Backend::FailToOpen(const std::string& step) {
  const std::string error = LastErrorText();  // before anything else can change it
  DestroyGameWindow();
  throw StartupError("the game window could not be opened: " + step + ": " + error);
}

void Win32Backend::OpenWindow(const std::string& title, int width, int height) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &Win32Backend::WindowProcedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kWindowClass;
  if (RegisterClassExW(&window_class) == 0) FailToOpen("RegisterClassExW");
  class_registered_ = true;

  frame_device_ = CreateCompatibleDC(nullptr);
  if (frame_device_ == nullptr) FailToOpen("CreateCompatibleDC");
  frame_bitmap_ = CreateDIBSection(frame_device_, &frame_format_, DIB_RGB_COLORS, &frame_bits_, nullptr, 0);
  if (frame_bitmap_ == nullptr) FailToOpen("CreateDIBSection");
  first_bitmap_ = SelectObject(frame_device_, frame_bitmap_);

  const RECT frame = CentredFrame(width, height);
  window_ = CreateWindowExW(0, kWindowClass, Widened(title).c_str(), kWindowStyle, frame.left,
                            frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) FailToOpen("CreateWindowExW");
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  UpdateWindow(window_);
}

void Win32Backend::Present(Canvas& canvas) {
  if (window_ == nullptr) return;
  const WindowArea area = last_frame_.Take(canvas);
  if (area.Empty()) return;
  CopyIntoBitmap(area);
  const HDC device = GetDC(window_);
  if (device == nullptr) return;
  const bool shown = Blit(device, RECT{area.left, area.top, area.right, area.bottom});
  ReleaseDC(window_, device);
  if (shown) last_frame_.Shown();
}

// GDI may still be reading the bitmap for an earlier blit; it must be done before the
// bitmap's words change.
void Win32Backend::CopyIntoBitmap(const WindowArea& area) {
  GdiFlush();
  auto* bits = static_cast<Pixel*>(frame_bits_);
  for (int y = area.top; y < area.bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * Canvas::kWidth;
    std::copy(last_frame_.Data() + row + area.left, last_frame_.Data() + row + area.right, bits + row + area.left);
  }
}

bool Win32Backend::Blit(HDC device, const RECT& area) {
  return BitBlt(device, area.left, area.top, area.right - area.left, area.bottom - area.top, frame_device_,
                area.left, area.top, SRCCOPY) != 0;
}

// The system asks for the parts of the window that lost their picture (uncovered,
// restored); the bitmap holds the last presented frame whole.
void Win32Backend::Paint(HWND window) {
  PAINTSTRUCT paint;
  const HDC device = BeginPaint(window, &paint);
  if (device != nullptr && frame_device_ != nullptr) Blit(device, paint.rcPaint);
  EndPaint(window, &paint);
}

LRESULT CALLBACK Win32Backend::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (backend == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return backend->Handle(window, message, wparam, lparam);
}

LRESULT Win32Backend::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    // Every frame covers the whole client area; erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    default: break;
  }
  if (translator_.Feed(message, wparam, lparam, *input_) == Disposition::kHandled) return 0;
  return DefWindowProcW(window, message, wparam, lparam);
}

// Owned by the game window only while it is the active window, so the box stays in front
// of it there; otherwise, and before the window opens, the box stands alone and does not
// pull a window in the background to the front.
bool Win32Backend::ShowMessageBox(const char* caption, const char* text) {
  const HWND owner = window_ != nullptr && GetActiveWindow() == window_ ? window_ : nullptr;
  return MessageBoxA(owner, text, caption, MB_OK | MB_ICONERROR) != 0;
}

}  // namespace win32

std::unique_ptr<Backend> CreateSystemBackend() { return std::make_unique<win32::Win32Backend>(); }

}  // namespace platform
