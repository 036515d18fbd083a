// Which fault a POSIX signal stands for: the signal and its si_code, and whether the
// faulting address lies at the end of the main thread's stack, give the fault's name.
#pragma once

#include <signal.h>

#include <array>
#include <cstdint>

#include "fault_names.h"

namespace platform {

// The signals a processor fault raises; the fault handler catches each of them.
inline constexpr std::array<int, 5> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

// The kernel keeps a guard gap of this size below a growing stack; an access there, or a
// big frame's first touch just past it, is the stack running over.
inline constexpr std::uintptr_t kStackGuardBytes = std::uintptr_t{1} << 20;

// The main thread's stack: addresses from low up to, not including, high. Both 0 when
// they could not be found.
struct StackBounds {
  std::uintptr_t low = 0;
  std::uintptr_t high = 0;
};

// True when a fault at this address means the stack ran over. Called by the fault handler.
bool IsStackOverflow(std::uintptr_t fault_address, StackBounds stack);

// The fault a signal reports. code is the signal's si_code; stack_overflow says whether a
// SIGSEGV's address lies at the end of the stack. Called by the fault handler.
Fault FaultOfSignal(int signal, int code, bool stack_overflow);

}  // namespace platform
