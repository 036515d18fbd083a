// The signals held while a level is played: each one that would end the tool waits instead,
// and ends the tool only once the hold is over. Passing them on to the game is tested with
// the tool and a stand-in game (tests/e2e/play_without_window_test.cpp).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "commands/play_signals.h"

namespace {

using levels::HeldSignals;

// What ends a process by default and comes from outside; each must wait while held.
std::vector<int> SignalsThatEndTheTool() {
  return {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM,
          SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGRTMIN, SIGRTMAX};
}

// The process says so once the signal is seen waiting (it would not live to say it without
// the hold), exits with a code of its own when the signal does not wait as it should, and
// must be ended by the signal itself once the hold is over.
TEST(HeldSignalsDeathTest, ASignalWaitsUntilTheHoldEndsAndThenEndsTheTool) {
  for (const int signal : SignalsThatEndTheTool()) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(
        {
          {
            const HeldSignals held;
            raise(signal);
            if (held.Waiting() != signal) _exit(3);
            std::fputs("waited\n", stderr);
          }
          _exit(4);
        },
        testing::KilledBySignal(signal), "waited");
  }
}

TEST(HeldSignals, NothingWaitsWithoutASignal) {
  const HeldSignals held;
  EXPECT_EQ(held.Waiting(), 0);
}

}  // namespace
