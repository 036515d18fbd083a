// The executable's start-up on POSIX systems: the fault handler first, then the
// executable's folder as the current directory, so the game finds its levels wherever it
// was started from, then the backend.
#include <filesystem>
#include <system_error>

#include "platform/faults/fault_handler_posix.h"
#include "process.h"
#include "runtime.h"

namespace platform {
namespace {

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argv0 != nullptr) path = argv0;
  return path;
}

// A name found through PATH has no folder; the current directory then stays.
void EnterExecutableFolder(const char* argv0) {
  const std::filesystem::path folder = ExecutablePath(argv0).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::current_path(folder, error);
}

}  // namespace

int RunProgram(const char* argv0, const BackendMaker& make_backend, Entry entry) {
  InstallFaultHandler();
  EnterExecutableFolder(argv0);
  ResetRuntime(make_backend());
  return RunEntry(entry);
}

}  // namespace platform
