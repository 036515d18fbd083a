// A processor fault in a real window: the message box that names it, closed with Return.
#include <csignal>

#include "platform/faults/fault_names.h"
#include "programs_under_test.h"
#include "window_test.h"

namespace e2e {
namespace {

constexpr Millis kBoxClosing{10'000};

struct Fault {
  const char* probe_argument;  // the fault the probe commits
  int signal;                  // what it is on this machine
  platform::Fault windows;     // and on Windows
};

unsigned ExceptionCode(platform::Fault fault) {
  for (const platform::FaultCode& entry : platform::kFaultCodes) {
    if (entry.fault == fault) return entry.code;
  }
  throw std::invalid_argument("a fault without an exception code");
}

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.probe_argument; }

class Faults : public WindowTest, public testing::WithParamInterface<Fault> {};

TEST_P(Faults, MessageBoxShowsUntilReturnAndTheStatusIsNotZero) {
  if (Programs().fault_probe.empty()) GTEST_SKIP() << "this build has no fault probe";
  if (Programs().under_wine && GetParam().windows == platform::Fault::kStackOverflow) {
    // Windows keeps the stack the handler reserves for its report; Wine runs the filter on
    // the few hundred bytes left and ends the process with status 1.
    GTEST_SKIP() << "Wine gives the fault handler no stack after an overflow";
  }
  StartProgram(Programs().fault_probe, {GetParam().probe_argument});
  const std::string box = AwaitWindow(platform::kFaultCaption);
  X().Focus(box);
  ExpectStillRunning("the message box showed");
  X().Key("Return");
  const std::optional<Ending> ending = Game()->WaitForEnd(kBoxClosing);
  ASSERT_TRUE(ending.has_value()) << "Return did not close the message box";
  EXPECT_TRUE(ending->Exited());
  EXPECT_EQ(ending->status, Programs().FaultStatus(GetParam().signal, ExceptionCode(GetParam().windows)));
}

INSTANTIATE_TEST_SUITE_P(AccessViolationDivisionStackOverflow, Faults,
                         testing::Values(Fault{"segv", SIGSEGV, platform::Fault::kAccessViolation},
                                         Fault{"divide", SIGFPE, platform::Fault::kIntDivideByZero},
                                         Fault{"stack", SIGSEGV, platform::Fault::kStackOverflow}),
                         [](const testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.probe_argument);
                         });

}  // namespace
}  // namespace e2e
