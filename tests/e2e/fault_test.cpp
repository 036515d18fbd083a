// A processor fault in a real window: the message box that names it, closed with Return.
#include <csignal>
#include <optional>
#include <string>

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

// The window whose id xprop gives as the owner of window, or 0 for a box that stands alone.
unsigned long OwnerOf(const XSession& x, const std::string& window) {
  const std::string said = RunTool({"xprop", "-id", window, "WM_TRANSIENT_FOR"}, x.Environment(), kBoxClosing).output;
  const std::size_t id = said.find("# 0x");
  return id == std::string::npos ? 0 : std::stoul(said.substr(id + 2), nullptr, 16);
}

// The box is owned by the game window only while that window has the focus, so it stays in
// front of the game there; with the focus elsewhere it stands alone and pulls nothing
// forward. Windows does the same; Wine keeps owners of its own, so only this machine's build.
class FaultBoxOwner : public WindowTest, public testing::WithParamInterface<bool> {};

TEST_P(FaultBoxOwner, IsTheGameWindowOnlyWhileItHasTheFocus) {
  if (Programs().fault_probe.empty()) GTEST_SKIP() << "this build has no fault probe";
  if (Programs().under_wine) GTEST_SKIP() << "Wine's windows own their boxes in their own way";
  const bool focused = GetParam();
  StartProgram(Programs().fault_probe, {"segv-later"});
  const std::string probe = AwaitWindow("Plimsaw fault probe");
  std::optional<ChildProcess> other;
  if (focused) {
    X().Focus(probe);
  } else {
    Launch launch;
    launch.argv = {"xmessage", "elsewhere"};
    launch.environment = X().Environment();
    other.emplace(launch);
    X().Focus(AwaitWindow("xmessage"));
  }
  const std::string box = AwaitWindow(platform::kFaultCaption);
  EXPECT_EQ(OwnerOf(X(), box), focused ? std::stoul(probe, nullptr, 16) : 0ul);
  X().Focus(box);
  X().Key("Return");
  EXPECT_TRUE(Game()->WaitForEnd(kBoxClosing).has_value()) << "Return did not close the message box";
}

INSTANTIATE_TEST_SUITE_P(FocusedOrNot, FaultBoxOwner, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Focused" : "FocusElsewhere");
});

}  // namespace
}  // namespace e2e
