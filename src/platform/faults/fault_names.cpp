// The Windows spelling of each fault, in the order of the Fault enumeration.
#include "fault_names.h"

#include <array>

namespace platform {
namespace {

// kUnknown must stay the last enumerator, since its value, 20, plus one sizes this table at 21. A
// name left out would still compile, but it would shift the later names and leave a null pointer
// at the end.
constexpr std::array<const char*, static_cast<int>(Fault::kUnknown) + 1> kNames = {
    "EXCEPTION_ACCESS_VIOLATION",
    "EXCEPTION_ARRAY_BOUNDS_EXCEEDED",
    "EXCEPTION_BREAKPOINT",
    "EXCEPTION_DATATYPE_MISALIGNMENT",
    "EXCEPTION_FLT_DENORMAL_OPERAND",
    "EXCEPTION_FLT_DIVIDE_BY_ZERO",
    "EXCEPTION_FLT_INEXACT_RESULT",
    "EXCEPTION_FLT_INVALID_OPERATION",
    "EXCEPTION_FLT_OVERFLOW",
    "EXCEPTION_FLT_STACK_CHECK",
    "EXCEPTION_FLT_UNDERFLOW",
    "EXCEPTION_ILLEGAL_INSTRUCTION",
    "EXCEPTION_IN_PAGE_ERROR",
    "EXCEPTION_INT_DIVIDE_BY_ZERO",
    "EXCEPTION_INT_OVERFLOW",
    "EXCEPTION_INVALID_DISPOSITION",
    "EXCEPTION_NONCONTINUABLE_EXCEPTION",
    "EXCEPTION_PRIV_INSTRUCTION",
    "EXCEPTION_SINGLE_STEP",
    "EXCEPTION_STACK_OVERFLOW",
    "EXCEPTION_UNKNOWN",
};

}  // namespace

const char* FaultName(Fault fault) {
  const auto index = static_cast<std::size_t>(fault);
  // A value outside the enumeration, a negative one included since it converts to a huge index,
  // gets "EXCEPTION_UNKNOWN".
  return index < kNames.size() ? kNames[index] : kNames.back();
}

}  // namespace platform
