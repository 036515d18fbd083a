// The last-resort fault handler in a browser: a trap of the WebAssembly code (the page
// catches it as a JavaScript error) ends the game as a processor fault ends it on the
// desktop, with the fault's box over the game and a non-zero exit status.
#include <emscripten/emscripten.h>

#include <array>
#include <csignal>
#include <cstdio>

#include "fault_names.h"
#include "fault_report.h"
#include "platform/system/process.h"

namespace {

// A trap, with the fault and the signal that the same fault raises on the desktop, whose
// number the exit status carries as a shell reports a process a signal ended. The page
// numbers the traps in this order.
struct Trap {
  platform::Fault fault;
  int signal;
};
constexpr std::array<Trap, 6> kTraps = {{
    {platform::Fault::kAccessViolation, SIGSEGV},     // memory access out of bounds
    {platform::Fault::kIntDivideByZero, SIGFPE},      // integer divide or remainder by zero
    {platform::Fault::kIntOverflow, SIGFPE},          // a quotient that does not fit
    {platform::Fault::kIllegalInstruction, SIGILL},   // unreachable code reached
    {platform::Fault::kStackOverflow, SIGSEGV},       // call stack exhausted
    {platform::Fault::kUnknown, SIGABRT},             // any other error
}};

void WriteError(const char* text) { std::fputs(text, stderr); }

}  // namespace

// Called by the page with the trap's number once a trap ended the game: shows the fault's
// box and returns the exit status the game ends with when the box is closed.
extern "C" EMSCRIPTEN_KEEPALIVE int plimsaw_report_trap(int trap) {
  const Trap& known = kTraps[trap >= 0 && trap < static_cast<int>(kTraps.size()) ? trap : kTraps.size() - 1];
  platform::ReportFault(platform::FaultName(known.fault), WriteError);
  return platform::kFaultStatusBase + known.signal;
}
