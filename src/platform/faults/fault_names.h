// The names a crash report gives a processor fault: the exception codes that Windows
// documents for exception records, spelled as its API spells them.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The caption of the crash report's message box, on every system.
inline constexpr const char* kFaultCaption = "Windows exception";

// The faults a crash report can name, in the fault handler and its tests.
enum class Fault {
  kAccessViolation,
  kArrayBoundsExceeded,
  kBreakpoint,
  kDatatypeMisalignment,
  kFltDenormalOperand,
  kFltDivideByZero,
  kFltInexactResult,
  kFltInvalidOperation,
  kFltOverflow,
  kFltStackCheck,
  kFltUnderflow,
  kIllegalInstruction,
  kInPageError,
  kIntDivideByZero,
  kIntOverflow,
  kInvalidDisposition,
  kNoncontinuableException,
  kPrivInstruction,
  kSingleStep,
  kStackOverflow,
  kUnknown,  // any fault without one of the names above
};

// The text of the fault's message box, e.g. "EXCEPTION_ACCESS_VIOLATION". Called by the
// fault handler, so it only looks up a constant.
const char* FaultName(Fault fault);

// A fault with the code Windows gives it in an exception record.
struct FaultCode {
  std::uint32_t code;
  Fault fault;
};

// The codes of the faults above, as Windows documents them.
inline constexpr std::array<FaultCode, static_cast<int>(Fault::kUnknown)> kFaultCodes = {{
    {0xC0000005, Fault::kAccessViolation},
    {0xC000008C, Fault::kArrayBoundsExceeded},
    {0x80000003, Fault::kBreakpoint},
    {0x80000002, Fault::kDatatypeMisalignment},
    {0xC000008D, Fault::kFltDenormalOperand},
    {0xC000008E, Fault::kFltDivideByZero},
    {0xC000008F, Fault::kFltInexactResult},
    {0xC0000090, Fault::kFltInvalidOperation},
    {0xC0000091, Fault::kFltOverflow},
    {0xC0000092, Fault::kFltStackCheck},
    {0xC0000093, Fault::kFltUnderflow},
    {0xC000001D, Fault::kIllegalInstruction},
    {0xC0000006, Fault::kInPageError},
    {0xC0000094, Fault::kIntDivideByZero},
    {0xC0000095, Fault::kIntOverflow},
    {0xC0000026, Fault::kInvalidDisposition},
    {0xC0000025, Fault::kNoncontinuableException},
    {0xC0000096, Fault::kPrivInstruction},
    {0x80000004, Fault::kSingleStep},
    {0xC00000FD, Fault::kStackOverflow},
}};

// The fault an exception record's code stands for; kUnknown for any other code. Called by
// the Windows fault handler, so it only looks through a constant table.
constexpr Fault FaultOfExceptionCode(std::uint32_t code) {
  for (const FaultCode& entry : kFaultCodes) {
    if (entry.code == code) return entry.fault;
  }
  return Fault::kUnknown;
}

}  // namespace platform
