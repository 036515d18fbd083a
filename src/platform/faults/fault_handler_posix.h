// The last-resort fault handler: a processor fault that nothing else handles ends the
// program with a message box naming the fault, and a non-zero exit status.
#pragma once

#include "fault_names.h"
#include "platform/system/process.h"

namespace platform {

// Installs the handler for every processor-fault signal. Called once by RunProgram on the
// main thread, before the game runs; it notes that thread's stack to tell a stack
// overflow from other invalid accesses.
void InstallFaultHandler();

}  // namespace platform
