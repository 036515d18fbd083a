// Holding the ending signals back while a level is played, starting the game with the
// tool's own mask, and waiting for the game while passing the signals on to it.
#include "play_signals.h"

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace levels {
namespace {

// Every signal whose default action ends a process and that others send; the fault signals
// are not among them (see HeldSignals).
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2,
                              SIGIO,   SIGPROF,   SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

}  // namespace

HeldSignals::HeldSignals() {
  pthread_sigmask(SIG_SETMASK, nullptr, &tool_mask_);
  sigemptyset(&held_);
  for (const int signal : EndingSignals()) {
    if (sigismember(&tool_mask_, signal) == 0) sigaddset(&held_, signal);
  }
  // The game's end is waited for as a signal too; ignored, it would never come.
  sigaddset(&held_, SIGCHLD);
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  sigaction(SIGCHLD, &by_default, &child_before_);
  pthread_sigmask(SIG_BLOCK, &held_, nullptr);
}

HeldSignals::~HeldSignals() {
  // A held signal still waiting is delivered here and ends the tool.
  pthread_sigmask(SIG_SETMASK, &tool_mask_, nullptr);
  sigaction(SIGCHLD, &child_before_, nullptr);
}

int HeldSignals::Waiting() const {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGCHLD && sigismember(&held_, signal) == 1 && sigismember(&pending, signal) == 1) return signal;
  }
  return 0;
}

int HeldSignals::Start(const std::string& program, pid_t& started) const {
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &tool_mask_);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const int error = posix_spawn(&started, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

int HeldSignals::WaitPassingOn(pid_t started) const {
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(started, &status, WNOHANG);
    if (ended == started) return status;
    if (ended < 0 && errno != EINTR) return -1;
    // Blocked, the game's end cannot slip by between the look above and this wait: its
    // SIGCHLD waits as pending until taken here.
    const int signal = sigwaitinfo(&held_, nullptr);
    if (signal > 0 && signal != SIGCHLD) kill(started, signal);
  }
}

}  // namespace levels
