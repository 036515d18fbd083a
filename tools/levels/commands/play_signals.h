// The signals that would end the level tool while it plays a level: held back from before
// its temporary folder is made until the folder is gone, and passed on to the game while
// the game runs, so neither the folder nor the game is ever left behind.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace levels {

// While an object lives, every signal that ends a process by default and that comes from
// outside the tool (interrupt, quit, hang-up, termination, a broken pipe, the user, timer,
// resource and real-time signals) is blocked and waits as pending instead of ending the tool.
// Signals the tool was started with blocked stay as they were. The fault signals (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT) are left alone: they tell of a fault in
// the tool itself, and holding them would hide it. Ending the object restores the tool's own
// signal mask, so a signal still waiting then ends the tool, as it would have at once.
// Made by PlayLevel before the folder, and ended after it.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // A held signal waiting to end the tool, or 0. Asked between the steps that prepare the
  // game, so that the tool gives up on the way instead of starting the game.
  int Waiting() const;

  // Starts program (a file path, no arguments) with the signal mask the tool was started
  // with. Returns 0, or the system's error number when it could not be started.
  int Start(const std::string& program, pid_t& started) const;

  // Waits for the end of the program Start started, passing every held signal that
  // arrives meanwhile on to it. Returns its wait status (see waitpid), or -1 when the
  // system no longer knows the program.
  int WaitPassingOn(pid_t started) const;

 private:
  sigset_t held_{};              // the signals blocked here, with SIGCHLD to wait on
  sigset_t tool_mask_{};         // the mask the tool had before
  struct sigaction child_before_ {};  // SIGCHLD's handling before, put back at the end
};

}  // namespace levels
