// PLACEHOLDER until start-up and the fault handler land.
#include "process.h"
#include "runtime.h"
namespace platform {
int RunProgram(const char*, std::unique_ptr<Backend> backend, Entry entry) {
  ResetRuntime(std::move(backend));
  return RunEntry(entry);
}
}  // namespace platform
