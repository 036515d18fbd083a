// Programs the window tests start: the game, the X server, the window manager and the X
// tools, each run by its process id with a time limit on every wait.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Millis = std::chrono::milliseconds;

// How a process ended: its exit status, or the signal that killed it.
struct Ending {
  int status = 0;  // 0 to 255, as the shell shows it
  int signal = 0;  // non-zero when a signal ended it
  bool Exited() const { return signal == 0; }
};

// What to start and where its output goes.
struct Launch {
  std::vector<std::string> argv;            // argv[0] is a path, or a name looked up in PATH
  std::vector<std::string> environment;     // "NAME=value" set on top of this process's own
  std::filesystem::path directory;          // the working directory; empty keeps ours
  std::filesystem::path output;             // standard output; empty discards it
  std::filesystem::path errors;             // standard error; empty sends it with the output
};
// Descriptors of ours without close-on-exec are inherited, as Xvfb's -displayfd needs.

// A started program. Ending the object ends the program (SIGKILL to its pid) if it still
// runs, and reaps it, so no test leaves a process behind.
class ChildProcess {
 public:
  // Throws std::runtime_error naming the program when it cannot be started.
  explicit ChildProcess(const Launch& launch);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits at most timeout for the end; none when it still runs then. Called by tests
  // that expect the program to end, and with a zero timeout to ask whether it has.
  std::optional<Ending> WaitForEnd(Millis timeout);
  // Asks the program to end (SIGTERM) and waits for it, killing it after the timeout.
  Ending Stop(Millis timeout);

 private:
  pid_t pid_ = -1;
  int pid_fd_ = -1;  // becomes readable when the process ends
  std::optional<Ending> ending_;
};

// What a short-lived tool printed and how it ended.
struct ToolResult {
  Ending ending;
  std::string output;  // its standard output
  std::string errors;  // its standard error
  bool Succeeded() const { return ending.Exited() && ending.status == 0; }
};

// Runs a tool to its end, collecting both streams. Throws std::runtime_error when it
// cannot start or does not end within the timeout (it is killed then). Called for every
// xdotool, xwininfo, xwd and xprop call.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   Millis timeout);

// The full path of a program found in PATH, or none.
std::optional<std::filesystem::path> FindInPath(const std::string& name);

// Sleeps on the monotonic clock; used only where a real program needs real time to pass.
void Pause(Millis duration);

}  // namespace e2e
