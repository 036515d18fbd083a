// In a browser the game's folder is the page's address: a file is fetched from there into
// the in-memory file system each time the game opens it, so replacing a level file on the
// server changes the level. The game sleeps meanwhile, its loop resumed by the fetch.
#include <emscripten/emscripten.h>

#include <array>

#include "file_fetch.h"
#include "platform/faults/errors.h"
#include "platform/system/runtime.h"

namespace platform {
namespace {

// What became of a fetch, as FetchIntoFile returns it.
enum FetchOutcome {
  kFetchDone = 0,     // the file is the server's, or absent because the server has none
  kFetchGivenUp = 1,  // the player gave the fetch up with Escape
  kFetchFailed = 2,   // the server could not give the file; what it did is in the problem text
};

// Writes the server's copy over the local one, or removes the local copy when the server
// has none to give, so the stream finds the file cannot be opened.
//
// Only "not found" (404, 410) means the file is missing: that is how a level pack ends, and
// nothing is said. A dropped or reset connection, a redirect loop or a server error (5xx)
// is tried again after each of the page's plimsawFetchRetryDelaysMs; any other answer, and
// a server that does not answer within plimsawFetchTimeoutMs, fails at once. A file that
// could not be fetched is no file that is missing: the fetch fails, with what the server
// did, in German, in problem_text. The page's status line (plimsawStatus) says which file
// is being fetched, each new try and, after the last, what the server did. Escape gives up
// the fetch at once. The page learns the last file fetched as plimsawLastFile.
//
// Each request says how long the page waits (the header Plimsaw-Wait, in milliseconds), so
// that the page's service worker answers with its kept copy in time when the server fails.
//
// The fetch API tells a redirect loop from a lost connection only when asked once more
// without following redirects.
EM_ASYNC_JS(int, FetchIntoFile, (const char* path_text, char* problem_text, int problem_size), {
  const path = UTF8ToString(path_text);
  const say = typeof Module.plimsawStatus === 'function' ? Module.plimsawStatus : () => {};
  const timeoutMs = Module.plimsawFetchTimeoutMs ?? 15000;
  const retryDelaysMs = Module.plimsawFetchRetryDelaysMs ?? [500, 1000, 2000];
  const late = 'der Server antwortete nicht innerhalb von ' + String(timeoutMs / 1000).replace('.', ',') + ' s';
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
    const asked = {cache: 'no-cache', signal: stop.signal, headers: {'Plimsaw-Wait': String(timeoutMs)}};
    try {
      const response = await fetch(path, asked);
      if (response.ok) return {bytes: new Uint8Array(await response.arrayBuffer())};
      if (response.status === 404 || response.status === 410) return {missing: true};
      return {problem: 'der Server antwortete mit Status ' + response.status, again: response.status >= 500};
    } catch (error) {
      if (timedOut) return {problem: late};
      if (escape.signal.aborted) return {missing: true};
      let redirected = false;
      try {
        const probe = await fetch(path, Object.assign({}, asked, {redirect: 'manual'}));
        redirected = probe.type === 'opaqueredirect';
      } catch (probeError) {
        redirected = false;
      }
      if (timedOut) return {problem: late};
      return {problem: redirected ? 'der Server leitete im Kreis weiter' : 'die Verbindung brach ab', again: true};
    } finally {
      clearTimeout(timer);
      escape.signal.removeEventListener('abort', onEscape);
    }
  };

  let outcome = {missing: true};
  document.addEventListener('keydown', onKey, true);
  try {
    say(path + ' wird geladen ...');
    for (let attempt = 0;; ++attempt) {
      outcome = await fetchOnce();
      const last = !outcome.again || attempt >= retryDelaysMs.length || escape.signal.aborted;
      if (last) {
        say(outcome.problem && !escape.signal.aborted ? path + ': ' + outcome.problem : "");
        break;
      }
      say(path + ': ' + outcome.problem + '; neuer Versuch (' + (attempt + 2) + ' von ' + (retryDelaysMs.length + 1) + ')');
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
  if (outcome.bytes) {
    const slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, outcome.bytes);
  }
  if (escape.signal.aborted) return 1;
  if (!outcome.problem) return 0;
  stringToUTF8(outcome.problem, problem_text, problem_size);
  return 2;
});

}  // namespace

// The game forgets the keys pressed while it loads a level, so the Escape that gave up the
// fetch travels as a request to close the game, which nothing forgets; the file then counts
// as missing. A file the server could not give ends the game as an unreadable level file
// does, with what the server did as the error's text.
void FetchFile(const std::string& path) {
  std::array<char, 256> problem{};
  switch (FetchIntoFile(path.c_str(), problem.data(), static_cast<int>(problem.size()))) {
    case kFetchGivenUp: CurrentRuntime().input.CloseRequest(); break;
    case kFetchFailed: throw PlatformError(problem.data());
    default: break;
  }
}

}  // namespace platform
