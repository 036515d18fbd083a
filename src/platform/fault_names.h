// The names a crash report gives a processor fault: the exception codes that Windows
// documents for exception records, spelled as its API spells them.
#pragma once

namespace platform {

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

}  // namespace platform
