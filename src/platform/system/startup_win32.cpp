// The executable's start-up on Windows: the fault handler first, then the executable's
// folder as the current directory, so the game finds its levels wherever it was started
// from, then the backend with its timer.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/faults/fault_handler_win32.h"
#include "process.h"
#include "runtime.h"

namespace platform {
namespace {

// Windows keeps the whole status word, so the unhandled error's status reaches the caller
// as -1 itself, not as the 255 that a POSIX shell makes of it.
constexpr int kWindowsUnhandledErrorStatus = -1;

// The module's path in UTF-16, asked for again in a larger buffer while it does not fit.
std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void EnterExecutableFolder() {
  const std::filesystem::path folder = std::filesystem::path(ExecutablePath()).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::current_path(folder, error);
}

}  // namespace

// The module's own path names the executable; argv0 is not needed here.
int RunProgram(const char* /*argv0*/, const BackendMaker& make_backend, Entry entry) {
  InstallFaultHandler();
  EnterExecutableFolder();
  ResetRuntime(make_backend());
  const int status = RunEntry(entry);
  return status == kUnhandledErrorStatus ? kWindowsUnhandledErrorStatus : status;
}

}  // namespace platform
