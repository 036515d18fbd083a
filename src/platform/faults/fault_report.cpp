/*
 * Tries the current backend's box first; without a backend, or when the box returns false, the
 * caller's writer gets the text.
 */
#include "fault_report.h"

#include "fault_names.h"
#include "platform/system/runtime.h"

namespace platform {

void ReportFault(const char* name, void (*write_error)(const char* text)) {
  Backend* backend = CurrentRuntime().backend.get();
  if (backend != nullptr && backend->ShowMessageBox(kFaultCaption, name)) return;
  write_error(kFaultCaption);
  write_error(": ");
  write_error(name);
  write_error("\n");
}

}  // namespace platform
