// A stand-in for the game in the page that commits the trap its address names
// (index.html?trap=memory|divide|unreachable|stack), so the browser suite sees what the
// page makes of each.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "platform/draw/canvas.h"
#include "platform/platform.h"
#include "platform/system/process.h"
#include "platform/system/system_backend.h"

namespace {

constexpr int kHertz = 60;
// Returned when the address names no trap the probe knows.
constexpr int kUnknownTrapStatus = 2;
// Far beyond any memory the page's WebAssembly can grow to.
constexpr std::uintptr_t kOutsideMemory = 0xFFFFFF00;
// No stack holds this many frames, so the depth limit is never reached.
constexpr long kUnreachableDepth = 1'000'000'000;

// The trap's place in the list, or -1.
EM_JS(int, TrapAsked, (), {
  return ['memory', 'divide', 'unreachable', 'stack'].indexOf(new URLSearchParams(location.search).get('trap'));
});

[[gnu::noinline]] int ReadOutsideMemory() { return *reinterpret_cast<volatile int*>(kOutsideMemory); }

[[gnu::noinline]] int DivideByZero() {
  volatile int dividend = 1;
  volatile int divisor = 0;
  return dividend / divisor;
}

// Each frame's buffer is read after the call below it returns, so the recursion can
// neither become a loop nor be dropped.
[[gnu::noinline]] int Recurse(volatile char* caller, long depth) {
  volatile char frame[1024] = {};
  frame[0] = caller[0];
  if (depth == kUnreachableDepth) return frame[0];
  return Recurse(frame, depth + 1) + frame[1];
}

int Probe() {
  platform::WindowTitle("Plimsaw fault probe");
  platform::CreateGraphics(platform::Canvas::kWidth, platform::Canvas::kHeight, 0, kHertz, 0);
  volatile char first = 0;
  switch (TrapAsked()) {
    case 0: return ReadOutsideMemory();
    case 1: return DivideByZero();
    case 2: __builtin_trap();
    case 3: return Recurse(&first, 0);
    default: return kUnknownTrapStatus;
  }
}

}  // namespace

int main(int /*argc*/, char** argv) {
  return platform::RunProgram(argv[0], platform::CreateSystemBackend, &Probe);
}
