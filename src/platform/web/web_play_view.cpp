// Hands the game's level, board size, zoom and counters to the page, which shows the counters
// as text and zooms a touch screen's board to fit (index.html).
#include <emscripten/emscripten.h>

#include "platform/platform.h"
#include "web_backend.h"

namespace platform::web {
namespace {

// A page without Module.plimsawPlayView has no use for the view.
EM_JS(void, PagePlayView, (int level, int columns, int rows, int tile_size, int moves_try, int moves, int resets), {
  if (typeof Module.plimsawPlayView !== 'function') return;
  Module.plimsawPlayView({level, columns, rows, tileSize: tile_size, movesTry: moves_try, moves, resets});
});

}  // namespace

void WebBackend::PlayViewChanged(const PlayView& view) {
  PagePlayView(view.level, view.columns, view.rows, view.tile_size, view.moves_try, view.moves, view.resets);
}

}  // namespace platform::web
