// Collecting messages and waiting for the frame's deadline: asleep on a waitable timer
// set for the deadline, woken early by every message, which is handled at once. The input
// queries collect at the pace CollectionPace sets; the wait collects always.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "win32_backend.h"

namespace platform::win32 {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerMilli = 1'000;
// Waitable timers count in units of 100 ns; a negative due time is relative to now.
constexpr std::int64_t kTimerUnitsPerMicro = 10;
// Timers that keep to a fraction of a millisecond (Windows 10 1803 and later). Named here
// because older compilers' headers lack it.
constexpr DWORD kHighResolutionTimer = 0x00000002;
// The system timer's finest period, in milliseconds, for timers without high resolution.
constexpr UINT kFinestTimerPeriodMs = 1;

}  // namespace

// A high-resolution timer where the system has one; elsewhere a normal timer, with the
// system's timer period lowered from 15.6 ms to 1 ms so that it wakes close to the deadline.
void Win32Backend::StartWaitTimer() {
  wait_timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
  if (wait_timer_ != nullptr) return;
  raised_timer_resolution_ = timeBeginPeriod(kFinestTimerPeriodMs) == TIMERR_NOERROR;
  wait_timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

void Win32Backend::StopWaitTimer() {
  if (wait_timer_ != nullptr) CloseHandle(wait_timer_);
  wait_timer_ = nullptr;
  if (raised_timer_resolution_) timeEndPeriod(kFinestTimerPeriodMs);
  raised_timer_resolution_ = false;
}

std::int64_t Win32Backend::NowMicros() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  // Whole seconds and the rest apart, so the product never overflows.
  const std::int64_t seconds = counter.QuadPart / clock_frequency_;
  const std::int64_t rest = counter.QuadPart % clock_frequency_;
  return seconds * kMicrosPerSecond + rest * kMicrosPerSecond / clock_frequency_;
}

void Win32Backend::PumpEvents(Input& input) {
  if (collection_pace_.Due(NowMicros())) Collect(input);
}

void Win32Backend::Collect(Input& input) {
  input_ = &input;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  collection_pace_.Collected(NowMicros());
}

// Asleep on the message queue alone, with no timer set, until a message comes.
bool Win32Backend::SleepUntilEvent(Input& input) {
  MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  Collect(input);
  return true;
}

// The deadline is on the performance counter; the timer is set for the time left, since an
// absolute due time would follow the wall clock, which the user may set. A wake-up for a
// message, or a timer that fires a little early, simply goes round again.
void Win32Backend::BlockUntil(std::int64_t deadline_us, Input& input) {
  for (;;) {
    Collect(input);
    const std::int64_t left_us = deadline_us - NowMicros();
    if (left_us <= 0) return;
    if (wait_timer_ != nullptr) {
      LARGE_INTEGER due;
      due.QuadPart = -left_us * kTimerUnitsPerMicro;
      SetWaitableTimer(wait_timer_, &due, 0, nullptr, nullptr, FALSE);
      MsgWaitForMultipleObjectsEx(1, &wait_timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    } else {
      const auto left_ms = static_cast<DWORD>((left_us + kMicrosPerMilli - 1) / kMicrosPerMilli);
      MsgWaitForMultipleObjectsEx(0, nullptr, left_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
}

}  // namespace platform::win32
