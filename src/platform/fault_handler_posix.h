// The last-resort fault handler: a processor fault that nothing else handles ends the
// program with a message box naming the fault, and a non-zero exit status.
#pragma once

#include "fault_names.h"

namespace platform {

// Exit status base for a fault: 128 + the signal number, as a shell reports a process
// that a signal ended, so a crash never passes for success.
inline constexpr int kFaultStatusBase = 128;

// Installs the handler for every processor-fault signal. Called once by RunProgram on the
// main thread, before the game runs; it notes that thread's stack to tell a stack
// overflow from other invalid accesses.
void InstallFaultHandler();

}  // namespace platform
