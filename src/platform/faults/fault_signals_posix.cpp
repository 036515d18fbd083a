// The table from POSIX signals to fault names, close to what Windows reports for the
// same processor event.
#include "fault_signals_posix.h"

namespace platform {
namespace {

Fault SegmentationFault(int code, bool stack_overflow) {
  if (stack_overflow) return Fault::kStackOverflow;
  return code == SEGV_BNDERR ? Fault::kArrayBoundsExceeded : Fault::kAccessViolation;
}

Fault ArithmeticFault(int code) {
  switch (code) {
    case FPE_INTDIV: return Fault::kIntDivideByZero;
    case FPE_INTOVF: return Fault::kIntOverflow;
    case FPE_FLTDIV: return Fault::kFltDivideByZero;
    case FPE_FLTOVF: return Fault::kFltOverflow;
    case FPE_FLTUND: return Fault::kFltUnderflow;
    case FPE_FLTRES: return Fault::kFltInexactResult;
    case FPE_FLTINV: return Fault::kFltInvalidOperation;
    case FPE_FLTSUB: return Fault::kArrayBoundsExceeded;
    default: return Fault::kUnknown;
  }
}

Fault InstructionFault(int code) {
  return code == ILL_PRVOPC || code == ILL_PRVREG ? Fault::kPrivInstruction
                                                  : Fault::kIllegalInstruction;
}

Fault BusFault(int code) {
  return code == BUS_ADRALN ? Fault::kDatatypeMisalignment : Fault::kInPageError;
}

// x86 reports its breakpoint instruction with the kernel's own code, not TRAP_BRKPT, so
// every trap but a single step counts as a breakpoint.
Fault TrapFault(int code) { return code == TRAP_TRACE ? Fault::kSingleStep : Fault::kBreakpoint; }

}  // namespace

bool IsStackOverflow(std::uintptr_t fault_address, StackBounds stack) {
  const std::uintptr_t guard_low = stack.low > kStackGuardBytes ? stack.low - kStackGuardBytes : 0;
  return fault_address >= guard_low && fault_address < stack.high;
}

Fault FaultOfSignal(int signal, int code, bool stack_overflow) {
  switch (signal) {
    case SIGSEGV: return SegmentationFault(code, stack_overflow);
    case SIGFPE: return ArithmeticFault(code);
    case SIGILL: return InstructionFault(code);
    case SIGBUS: return BusFault(code);
    case SIGTRAP: return TrapFault(code);
    default: return Fault::kUnknown;
  }
}

}  // namespace platform
