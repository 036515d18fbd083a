// In a browser the game's folder is the page's address: a file is fetched from there into
// the in-memory file system each time the game opens it, so replacing a level file on the
// server changes the level. The game sleeps meanwhile, its loop resumed by the fetch.
#include <emscripten/emscripten.h>

#include "file_fetch.h"
#include "platform/system/runtime.h"

namespace platform {
namespace {

// Writes the server's copy over the local one, or removes the local copy when the server
// has none to give, so the stream finds the file cannot be opened. Returns 1 when the player
// gave the fetch up with Escape, else 0.
//
// Only "not found" (404, 410) means the file is missing: that is how a level pack ends, and
// nothing is said. A dropped or reset connection, a redirect loop or a server error (5xx)
// is tried again after each of the page's plimsawFetchRetryDelaysMs; any other answer, and
// a server that does not answer within plimsawFetchTimeoutMs, fails at once. The page's
// status line (plimsawStatus) says which file is being fetched, each new try and, after the
// last, what the server did. Escape gives up the fetch at once. The page learns the last
// file fetched as plimsawLastFile.
//
// The fetch API tells a redirect loop from a lost connection only when asked once more
// without following redirects.
EM_ASYNC_JS(int, FetchIntoFile, (const char* path_text), {
  const path = UTF8ToString(path_text);
  const say = typeof Module.plimsawStatus === 'function' ? Module.plimsawStatus : () => {};
  const timeoutMs = Module.plimsawFetchTimeoutMs ?? 15000;
  const retryDelaysMs = Module.plimsawFetchRetryDelaysMs ?? [500, 1000, 2000];
  Module.plimsawLastFile = path;

  const escape = new AbortController();
  const onKey = event => { if (event.key === 'Escape') escape.abort(); };
  const pause = ms => new Promise(resolve => {
    const timer = setTimeout(resolve, ms);
    escape.signal.addEventListener('abort', () => { clearTimeout(timer); resolve(); }, {once: true});
  });

  const fetchOnce = async () => {
    const stop = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; stop.abort(); }, timeoutMs);
    const onEscape = () => stop.abort();
    escape.signal.addEventListener('abort', onEscape);
    try {
      const response = await fetch(path, {cache: 'no-cache', signal: stop.signal});
      if (response.ok) return {bytes: new Uint8Array(await response.arrayBuffer())};
      if (response.status === 404 || response.status === 410) return {missing: true};
      return {problem: 'the server answered ' + response.status, again: response.status >= 500};
    } catch (error) {
      if (timedOut) return {problem: 'the server did not answer within ' + timeoutMs / 1000 + ' s'};
      if (escape.signal.aborted) return {missing: true};
      let redirected = false;
      try {
        const probe = await fetch(path, {cache: 'no-cache', redirect: 'manual', signal: stop.signal});
        redirected = probe.type === 'opaqueredirect';
      } catch (probeError) {
        redirected = false;
      }
      if (timedOut) return {problem: 'the server did not answer within ' + timeoutMs / 1000 + ' s'};
      return {problem: redirected ? 'the server redirected in a loop' : 'the connection failed', again: true};
    } finally {
      clearTimeout(timer);
      escape.signal.removeEventListener('abort', onEscape);
    }
  };

  let bytes = null;
  document.addEventListener('keydown', onKey, true);
  try {
    say(path + ': loading ...');
    for (let attempt = 0;; ++attempt) {
      const outcome = await fetchOnce();
      if (outcome.bytes) bytes = outcome.bytes;
      const last = !outcome.again || attempt >= retryDelaysMs.length || escape.signal.aborted;
      if (last) {
        say(outcome.problem && !escape.signal.aborted ? path + ': ' + outcome.problem : "");
        break;
      }
      say(path + ': ' + outcome.problem + '; trying again (' + (attempt + 2) + ' of ' + (retryDelaysMs.length + 1) + ')');
      await pause(retryDelaysMs[attempt]);
      if (escape.signal.aborted) {
        say("");
        break;
      }
    }
  } finally {
    document.removeEventListener('keydown', onKey, true);
  }

  try {
    FS.unlink(path);
  } catch (error) {
  }
  if (bytes !== null) {
    const slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, bytes);
  }
  return escape.signal.aborted ? 1 : 0;
});

}  // namespace

// The game forgets the keys pressed while it loads a level, so the Escape that gave up the
// fetch travels as a request to close the game, which nothing forgets.
void FetchFile(const std::string& path) {
  if (FetchIntoFile(path.c_str()) != 0) CurrentRuntime().input.CloseRequest();
}

}  // namespace platform
