// A stand-in for the game that commits the processor fault named on its command line,
// so the tests see what the executable's start-up and fault handler make of each. Built for
// this machine and for Windows, where the tests run it under Wine.
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <string_view>

#include "platform/draw/canvas.h"
#include "platform/faults/errors.h"
#include "platform/platform.h"
#include "platform/system/process.h"
#include "platform/system/system_backend.h"

namespace {

constexpr int kHertz = 60;
// How long the window runs before the fault of "segv-later".
constexpr int kSecondsBeforeLateFault = 4;
// Returned when the command line names no fault the probe knows.
constexpr int kUnknownFaultStatus = 2;

std::string_view g_fault;

[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] void WriteThroughNull() {
  volatile int* volatile target = nullptr;
  *target = 1;
}

// Each frame's buffer is read after the call below it returns, so the recursion can
// neither become a loop nor be dropped. No stack holds a terabyte, so the depth limit is
// never reached.
constexpr long kUnreachableDepth = 1'000'000'000;

[[gnu::noinline]] int Recurse(volatile char* caller, long depth) {
  volatile char frame[1024] = {};
  frame[0] = caller[0];
  if (depth == kUnreachableDepth) return frame[0];
  return Recurse(frame, depth + 1) + frame[1];
}

[[gnu::noinline, gnu::no_sanitize("undefined")]] int DivideByZero() {
  volatile int dividend = 1;
  volatile int divisor = 0;
  return dividend / divisor;
}

[[gnu::noinline]] void ExecuteIllegalInstruction() { __builtin_trap(); }

#ifndef _WIN32
// One page of a file that holds no bytes: touching it is a bus error.
constexpr std::size_t kPageBytes = 4096;

[[gnu::noinline]] int ReadPastFileEnd() {
  const int file = memfd_create("plimsaw_fault_probe", 0);
  void* page = mmap(nullptr, kPageBytes, PROT_READ, MAP_SHARED, file, 0);
  if (page == MAP_FAILED) return 0;
  return *static_cast<volatile char*>(page);
}
#endif

int Probe() {
  platform::WindowTitle("Plimsaw fault probe");
  // With a display the box is owned by the window; without one the report goes to the
  // standard error stream.
  try {
    platform::CreateGraphics(platform::Canvas::kWidth, platform::Canvas::kHeight, 0, kHertz, 0);
  } catch (const platform::StartupError&) {
  }
  volatile char first = 0;
  if (g_fault == "segv") WriteThroughNull();
  if (g_fault == "segv-later") {
    // The window runs a while first, so a test can give the focus to it or away from it.
    const platform::FrameTimerHandle timer = platform::CreateFrameTimer(kHertz);
    for (int ticks = 0; ticks < kHertz * kSecondsBeforeLateFault;) ticks += platform::Wait(*timer);
    WriteThroughNull();
  }
  if (g_fault == "stack") return Recurse(&first, 0);
  if (g_fault == "divide") return DivideByZero();
  if (g_fault == "illegal") ExecuteIllegalInstruction();
#ifndef _WIN32
  // Windows has no file of the memory kind that this fault needs.
  if (g_fault == "bus") return ReadPastFileEnd();
#endif
  std::fputs("usage: plimsaw_fault_probe segv|segv-later|stack|divide|illegal|bus\n", stderr);
  return kUnknownFaultStatus;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_fault = argv[1];
  return platform::RunProgram(argv[0], &platform::CreateSystemBackend, &Probe);
}
