// The fault handlers' naming: which signal and code, or which Windows exception code, gives
// which Windows name, and when a faulting address means the stack ran over.
#include <signal.h>

#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/faults/fault_names.h"
#include "platform/faults/fault_signals_posix.h"

namespace platform {
namespace {

// Table-driven checks of how faults are named. A signal with its code and stack-overflow flag goes
// through FaultOfSignal, and a Windows exception code through FaultOfExceptionCode; both give a
// Fault, which FaultName turns into the text compared here. Two further tests walk the Fault
// values themselves, to hold the names and the kFaultCodes table complete and free of duplicates.
// IsStackOverflow is checked apart from these, on made-up addresses and bounds. The tests share
// only constant tables, so they can run in any order.
struct SignalCase {
  int signal;
  int code;
  // Given by the case, not worked out from an address. It changes the name only for SIGSEGV with a
  // mapping or access code: FPE_INTDIV with the flag set is still a division by zero, and SIGTERM
  // with it is still unknown.
  bool stack_overflow;
  const char* name;
};

// x86 reports its breakpoint instruction with SI_KERNEL rather than TRAP_BRKPT.
constexpr SignalCase kSignalCases[] = {
    {SIGSEGV, SEGV_MAPERR, false, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SEGV_ACCERR, false, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SI_KERNEL, false, "EXCEPTION_ACCESS_VIOLATION"},
    {SIGSEGV, SEGV_MAPERR, true, "EXCEPTION_STACK_OVERFLOW"},
    {SIGSEGV, SEGV_ACCERR, true, "EXCEPTION_STACK_OVERFLOW"},
    {SIGSEGV, SEGV_BNDERR, false, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {SIGFPE, FPE_INTDIV, false, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {SIGFPE, FPE_INTDIV, true, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {SIGFPE, FPE_INTOVF, false, "EXCEPTION_INT_OVERFLOW"},
    {SIGFPE, FPE_FLTDIV, false, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {SIGFPE, FPE_FLTOVF, false, "EXCEPTION_FLT_OVERFLOW"},
    {SIGFPE, FPE_FLTUND, false, "EXCEPTION_FLT_UNDERFLOW"},
    {SIGFPE, FPE_FLTRES, false, "EXCEPTION_FLT_INEXACT_RESULT"},
    {SIGFPE, FPE_FLTINV, false, "EXCEPTION_FLT_INVALID_OPERATION"},
    {SIGFPE, FPE_FLTSUB, false, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {SIGFPE, SI_USER, false, "EXCEPTION_UNKNOWN"},
    {SIGILL, ILL_ILLOPC, false, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_ILLOPN, false, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {SIGILL, ILL_PRVOPC, false, "EXCEPTION_PRIV_INSTRUCTION"},
    {SIGILL, ILL_PRVREG, false, "EXCEPTION_PRIV_INSTRUCTION"},
    {SIGBUS, BUS_ADRALN, false, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {SIGBUS, BUS_ADRERR, false, "EXCEPTION_IN_PAGE_ERROR"},
    {SIGBUS, BUS_OBJERR, false, "EXCEPTION_IN_PAGE_ERROR"},
    {SIGTRAP, TRAP_BRKPT, false, "EXCEPTION_BREAKPOINT"},
    {SIGTRAP, SI_KERNEL, false, "EXCEPTION_BREAKPOINT"},
    {SIGTRAP, TRAP_TRACE, false, "EXCEPTION_SINGLE_STEP"},
    {SIGABRT, SI_USER, false, "EXCEPTION_UNKNOWN"},
    {SIGTERM, SI_USER, true, "EXCEPTION_UNKNOWN"},
};

TEST(FaultNames, EachSignalAndCodeGetsItsWindowsName) {
  for (const SignalCase& c : kSignalCases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << " code " << c.code
                                    << " stack overflow " << c.stack_overflow);
    EXPECT_STREQ(FaultName(FaultOfSignal(c.signal, c.code, c.stack_overflow)), c.name);
  }
}

TEST(FaultNames, EveryFaultHasItsOwnWindowsSpelling) {
  std::set<std::string> names;
  // Relies on the Fault values running from 0 without gaps and on kUnknown being the last; a fault
  // added after kUnknown would escape this test.
  for (int i = 0; i <= static_cast<int>(Fault::kUnknown); ++i) {
    const std::string name = FaultName(static_cast<Fault>(i));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(name.rfind("EXCEPTION_", 0), 0u) << name;
    names.insert(name);
  }
  // The set drops repeats, so two faults sharing a name would leave it short. The 1 is added
  // because the loop includes kUnknown itself.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(Fault::kUnknown) + 1);
  // A number that is no Fault must still give a printable name, not a null pointer.
  EXPECT_STREQ(FaultName(static_cast<Fault>(999)), "EXCEPTION_UNKNOWN");
}

struct CodeCase {
  std::uint32_t code;
  const char* name;
};

// Codes from the table's ends and middle, and codes Windows uses for other events.
TEST(FaultNames, ExceptionCodesGetTheirWindowsNames) {
  const CodeCase cases[] = {
      {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
      {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
      {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
      {0x80000003, "EXCEPTION_BREAKPOINT"},
      {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
      {0, "EXCEPTION_UNKNOWN"},
      {0xC0000409, "EXCEPTION_UNKNOWN"},  // a buffer overrun the runtime detected
      {0xE06D7363, "EXCEPTION_UNKNOWN"},  // a C++ exception of another compiler
      {0xFFFFFFFF, "EXCEPTION_UNKNOWN"},
  };
  for (const CodeCase& c : cases) {
    EXPECT_STREQ(FaultName(FaultOfExceptionCode(c.code)), c.name) << std::hex << c.code;
  }
}

TEST(FaultNames, EveryFaultButUnknownHasOneExceptionCode) {
  std::set<std::uint32_t> codes;
  // kUnknown is left out here, as it is the answer for codes that the table does not hold.
  for (int i = 0; i < static_cast<int>(Fault::kUnknown); ++i) {
    const auto fault = static_cast<Fault>(i);
    int entries = 0;
    for (const FaultCode& entry : kFaultCodes) {
      if (entry.fault != fault) continue;
      ++entries;
      // Looks the entry's code up again, so the table and the lookup must agree in both
      // directions.
      EXPECT_EQ(FaultOfExceptionCode(entry.code), fault) << FaultName(fault);
    }
    EXPECT_EQ(entries, 1) << FaultName(fault);
  }
  for (const FaultCode& entry : kFaultCodes) codes.insert(entry.code);
  // Catches one code listed twice, which the count per fault above would not show if the two
  // entries had different faults.
  EXPECT_EQ(codes.size(), kFaultCodes.size());
}

struct AddressCase {
  std::uintptr_t address;
  bool overflow;
};

// The range counted is half open: it starts kStackGuardBytes below the low end, that address
// included, and stops just before the high end. With these bounds 0x6FFFFFFF and 0x707FFFFF count,
// while 0x70800000 does not. Addresses 0 and 0x10 lie far below the gap, so an access through a
// null pointer keeps its own name.
TEST(StackOverflow, FaultsFromTheGuardGapUpToTheStackTopCount) {
  const StackBounds stack{0x7000'0000, 0x7080'0000};
  const AddressCase cases[] = {
      {stack.low - 1, true},
      {stack.low - kStackGuardBytes, true},
      {stack.low - kStackGuardBytes - 1, false},
      {stack.low + 64, true},
      {stack.high - 1, true},
      {stack.high, false},
      {0, false},
      {0x10, false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(IsStackOverflow(c.address, stack), c.overflow) << std::hex << c.address;
  }
}

// Address 0 is tried beside a plausible stack address because it is the one most easily taken to
// lie within bounds that were never filled in.
TEST(StackOverflow, UnknownStackBoundsNeverCount) {
  for (const std::uintptr_t address : {std::uintptr_t{0}, std::uintptr_t{0x7000'0000}}) {
    EXPECT_FALSE(IsStackOverflow(address, StackBounds{}));
  }
}

}  // namespace
}  // namespace platform
