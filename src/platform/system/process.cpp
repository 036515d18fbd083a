/*
 * Runs the entry and turns the exceptions it catches into exit statuses; other exceptions pass
 * through to the caller.
 */
#include "process.h"

#include <cstdio>

#include "platform/faults/errors.h"

namespace platform {

int RunEntry(Entry entry, std::string* error_text) {
  try {
    return entry();
  } catch (const ProgramExit& exit) {
    // By now the throw has unwound the entry, so its locals are destroyed.
    return exit.status;
  } catch (const PlatformError& error) {
    if (error_text != nullptr) *error_text = error.what();
    std::fputs(error.what(), stderr);
    std::fflush(stderr);
    return kUnhandledErrorStatus;
  } catch (const StartupError& error) {
    std::fprintf(stderr, "Plimsaw cannot start: %s\n", error.what());
    return kNoWindowStatus;
  }
}

}  // namespace platform
