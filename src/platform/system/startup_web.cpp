// The game's start-up in a browser page. The page is the game's folder: level files are
// fetched relative to it, and the in-memory file system starts in its root. The fault
// handler is the page's, which hands traps to fault_handler_web.cpp. When the game ends,
// the page learns its exit status and the text of an unhandled error.
#include <emscripten/emscripten.h>

#include <string>

#include "process.h"
#include "runtime.h"

namespace platform {
namespace {

EM_JS(void, TellPageTheGameEnded, (int status, const char* error_text), {
  if (typeof Module.plimsawEnded === 'function') Module.plimsawEnded(status, UTF8ToString(error_text));
});

}  // namespace

int RunProgram(const char* /*argv0*/, const BackendMaker& make_backend, Entry entry) {
  ResetRuntime(make_backend());
  std::string error_text;
  const int status = RunEntry(entry, &error_text);
  // The backend lets go of the page's keys and wheel; the canvas keeps the last frame.
  ResetRuntime(nullptr);
  TellPageTheGameEnded(status, error_text.c_str());
  return status;
}

}  // namespace platform
