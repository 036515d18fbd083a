// A processor fault in a real window: the message box that names it, closed with Return.
#include <csignal>

#include "e2e_paths.h"
#include "platform/fault_handler_posix.h"
#include "window_test.h"

namespace e2e {
namespace {

constexpr Millis kBoxClosing{10'000};

struct Fault {
  const char* probe_argument;  // the fault the probe commits
  int signal;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.probe_argument; }

class Faults : public WindowTest, public testing::WithParamInterface<Fault> {};

TEST_P(Faults, MessageBoxShowsUntilReturnAndTheStatusIsNotZero) {
  if (std::string(paths::kFaultProbe).empty()) GTEST_SKIP() << "this build has no fault probe";
  StartProgram(paths::kFaultProbe, {GetParam().probe_argument});
  const std::string box = AwaitWindow(platform::kFaultCaption);
  X().Focus(box);
  ExpectStillRunning("the message box showed");
  X().Key("Return");
  const std::optional<Ending> ending = Game()->WaitForEnd(kBoxClosing);
  ASSERT_TRUE(ending.has_value()) << "Return did not close the message box";
  EXPECT_TRUE(ending->Exited());
  EXPECT_EQ(ending->status, platform::kFaultStatusBase + GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(AccessViolationDivisionStackOverflow, Faults,
                         testing::Values(Fault{"segv", SIGSEGV}, Fault{"divide", SIGFPE}, Fault{"stack", SIGSEGV}),
                         [](const testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.probe_argument);
                         });

}  // namespace
}  // namespace e2e
