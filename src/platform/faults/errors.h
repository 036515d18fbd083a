// How the platform ends the program: EndProgram and unhandled platform errors travel as
// exceptions to the entry (process.h), which turns them into the process's exit status.
// Tests catch them the same way.
#pragma once

#include <stdexcept>

namespace platform {

// Thrown by EndProgram; carries the exit status to the entry.
struct ProgramExit {
  int status;
};

// An error raised by a platform service that the game does not handle. The entry writes
// its text to the standard error stream and ends the process with status -1.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by Stream::ReadInt when fewer than 4 bytes are left.
class StreamReadError : public PlatformError {
 public:
  StreamReadError() : PlatformError("Error reading from stream") {}
};

// The window could not be opened. The entry reports the cause and ends with status 1.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
