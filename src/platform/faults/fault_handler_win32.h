// The last-resort fault handler on Windows: an exception that nothing else handles ends
// the program with a message box naming it, and a non-zero exit status.
#pragma once

#include <cstdint>

#include "fault_names.h"

namespace platform {

// A fault ends the process with its exception code as the status, as Windows itself
// reports a process that a fault ended, so a crash never passes for success. An exception
// raised with the code 0 ends with this status instead.
inline constexpr std::uint32_t kCodelessFaultStatus = 1;

// Installs the handler. Called once by RunProgram on the main thread, before the game
// runs; it keeps stack in reserve there for reporting a stack overflow.
void InstallFaultHandler();

}  // namespace platform
