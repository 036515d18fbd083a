// The program's start and end: start-up of the real executable, and the entry's handling
// of EndProgram and of errors nobody handled, turned into the process's exit status.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

using Entry = int (*)();
// Makes the backend the program runs on; called once, after the start-up's first steps.
using BackendMaker = std::function<std::unique_ptr<Backend>()>;

// Exit status of an unhandled platform error: -1 as the process reports it.
inline constexpr int kUnhandledErrorStatus = 255;
// Exit status when the game window cannot be opened.
inline constexpr int kNoWindowStatus = 1;
// Exit status base for a fault: 128 + the signal number, as a shell reports a process
// that a signal ended, so a crash never passes for success.
inline constexpr int kFaultStatusBase = 128;

// Runs the entry and returns the process's exit status: the entry's result, EndProgram's
// status, or the statuses above after writing the error's text to the standard error
// stream (an unhandled platform error's text without a line break). error_text, when
// given, receives that text too, for a start-up that shows it beside the game.
int RunEntry(Entry entry, std::string* error_text = nullptr);

// The executable's start-up: installs the last-resort fault handler, makes the
// executable's folder the current directory, and only then makes the backend (which may
// start timers and change the system's timer resolution), starts the runtime on it and
// runs the entry.
int RunProgram(const char* argv0, const BackendMaker& make_backend, Entry entry);

}  // namespace platform
