// Catches the exceptions nobody handled, shows the fault's name through the current
// backend's message box, or on the standard error stream when no box can be shown, and
// ends the process at once.
#include "fault_handler_win32.h"

#include <windows.h>

#include <cstring>
#include <iterator>

#include "fault_report.h"

namespace platform {
namespace {

// What the system's own headers say each code means, checked against the game's table.
constexpr bool TableAgreesWithTheSystem() {
  constexpr FaultCode kSystemCodes[] = {
      {EXCEPTION_ACCESS_VIOLATION, Fault::kAccessViolation},
      {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, Fault::kArrayBoundsExceeded},
      {EXCEPTION_BREAKPOINT, Fault::kBreakpoint},
      {EXCEPTION_DATATYPE_MISALIGNMENT, Fault::kDatatypeMisalignment},
      {EXCEPTION_FLT_DENORMAL_OPERAND, Fault::kFltDenormalOperand},
      {EXCEPTION_FLT_DIVIDE_BY_ZERO, Fault::kFltDivideByZero},
      {EXCEPTION_FLT_INEXACT_RESULT, Fault::kFltInexactResult},
      {EXCEPTION_FLT_INVALID_OPERATION, Fault::kFltInvalidOperation},
      {EXCEPTION_FLT_OVERFLOW, Fault::kFltOverflow},
      {EXCEPTION_FLT_STACK_CHECK, Fault::kFltStackCheck},
      {EXCEPTION_FLT_UNDERFLOW, Fault::kFltUnderflow},
      {EXCEPTION_ILLEGAL_INSTRUCTION, Fault::kIllegalInstruction},
      {EXCEPTION_IN_PAGE_ERROR, Fault::kInPageError},
      {EXCEPTION_INT_DIVIDE_BY_ZERO, Fault::kIntDivideByZero},
      {EXCEPTION_INT_OVERFLOW, Fault::kIntOverflow},
      {EXCEPTION_INVALID_DISPOSITION, Fault::kInvalidDisposition},
      {EXCEPTION_NONCONTINUABLE_EXCEPTION, Fault::kNoncontinuableException},
      {EXCEPTION_PRIV_INSTRUCTION, Fault::kPrivInstruction},
      {EXCEPTION_SINGLE_STEP, Fault::kSingleStep},
      {EXCEPTION_STACK_OVERFLOW, Fault::kStackOverflow},
  };
  for (const FaultCode& entry : kSystemCodes) {
    if (FaultOfExceptionCode(entry.code) != entry.fault) return false;
  }
  return std::size(kSystemCodes) == kFaultCodes.size();
}
static_assert(TableAgreesWithTheSystem(), "the fault table must match the system's codes");

// The message box runs on what is left of the stack; after an overflow that is only what
// the system keeps in reserve, and a dialog needs far more than its default few pages.
constexpr ULONG kReportStackBytes = 256 * 1024;

// Only WriteFile here: the heap and stdio may be what the fault broke.
void WriteError(const char* text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(error, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

// Set by the first fault; a second fault, for instance while the box is up, ends the
// process at once instead of nesting another box.
volatile LONG g_reporting = 0;

// Ends the process without running exit handlers or library clean-up, which may lean on
// what the fault broke.
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
  const std::uint32_t code = exception->ExceptionRecord->ExceptionCode;
  if (InterlockedExchange(&g_reporting, 1) == 0) ReportFault(FaultName(FaultOfExceptionCode(code)), WriteError);
  TerminateProcess(GetCurrentProcess(), code != 0 ? code : kCodelessFaultStatus);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallFaultHandler() {
  ULONG reserve = kReportStackBytes;
  SetThreadStackGuarantee(&reserve);
  SetUnhandledExceptionFilter(&OnUnhandledException);
}

}  // namespace platform
