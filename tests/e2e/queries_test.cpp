// Input is collected by every query, in the middle of a frame too: keys and a close request
// reach a window that never waits for a frame, also after it has been quiet long enough
// that a query finding nothing arrived leaves the window system's pump out.
#include <chrono>
#include <string>

#include "e2e_paths.h"
#include "programs_under_test.h"
#include "window_test.h"

namespace e2e {
namespace {

using Queries = WindowTest;
using Clock = std::chrono::steady_clock;

// Well past the time the window's own events keep every query pumping after they came.
constexpr Millis kQuiet{1'000};
constexpr Millis kAnswerTime{5'000};
constexpr Millis kPollInterval{20};

int CountLines(const std::string& text, const std::string& line) {
  int count = 0;
  for (std::size_t at = text.find(line + '\n'); at != std::string::npos; at = text.find(line + '\n', at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(Queries, CollectKeysAndTheCloseRequestWithoutWaitingForAFrame) {
  if (Programs().under_wine) GTEST_SKIP() << "the query probe is built for this machine's window system only";
  X().StartWindowManager();
  StartProgram(paths::kQueryProbe, {});
  AwaitGameWindow();
  for (int press = 1; press <= 2; ++press) {
    Pause(kQuiet);
    X().Key("space");
    const auto deadline = Clock::now() + kAnswerTime;
    while (CountLines(GameOutput(), "space") < press && Clock::now() < deadline) Pause(kPollInterval);
    ASSERT_EQ(CountLines(GameOutput(), "space"), press) << "Space number " << press << " was not collected";
  }
  Pause(kQuiet);
  ExpectEndAfter(CloseRequest(), 0);
  EXPECT_EQ(CountLines(GameOutput(), "close"), 1);
}

}  // namespace
}  // namespace e2e
