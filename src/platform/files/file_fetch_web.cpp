// In a browser the game's folder is the page's address: a file is fetched from there into
// the in-memory file system each time the game opens it, so replacing a level file on the
// server changes the level. The game sleeps meanwhile, its loop resumed by the fetch.
#include <emscripten/emscripten.h>

#include "file_fetch.h"

namespace platform {
namespace {

// Writes the server's copy over the local one; an HTTP error or a failed request removes
// the local copy, so the stream finds the file cannot be opened.
EM_ASYNC_JS(void, FetchIntoFile, (const char* path_text), {
  const path = UTF8ToString(path_text);
  let bytes = null;
  try {
    const response = await fetch(path, {cache: 'no-cache'});
    if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    bytes = null;
  }
  try {
    FS.unlink(path);
  } catch (error) {
  }
  if (bytes === null) return;
  const slash = path.lastIndexOf('/');
  if (slash > 0) FS.mkdirTree(path.substring(0, slash));
  FS.writeFile(path, bytes);
});

}  // namespace

void FetchFile(const std::string& path) { FetchIntoFile(path.c_str()); }

}  // namespace platform
