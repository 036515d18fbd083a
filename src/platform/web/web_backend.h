// The game's window in a browser page: the canvas #screen drawn through ImageData, with
// the small canvas #screen-change over the part that keeps changing, the page's keyboard, wheel and focus events queued as they come and fed to the Input when
// the game collects them, and waiting asleep so the browser runs meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/draw/presented_frame.h"
#include "web_change_layer.h"
#include "web_events.h"

namespace platform::web {

// Made by CreateSystemBackend for the page; the runtime owns it until the game ends.
class WebBackend final : public Backend {
 public:
  WebBackend() = default;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;
  // Lets go of the page's events, so the page scrolls and takes keys again.
  ~WebBackend() override;

  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(Canvas& canvas) override;
  void PumpEvents(Input& input) override;
  void BlockUntil(std::int64_t deadline_us, Input& input) override;
  bool SleepUntilEvent(Input& input) override;
  std::int64_t NowMicros() override;
  bool ShowMessageBox(const char* caption, const char* text) override;
  // The page's checkbox "Farben mit Zeichen", as the page keeps it in Module.
  bool ColourMarksWanted() override;
  void PlayViewChanged(const PlayView& view) override;  // web_play_view.cpp

 private:
  // Puts an area of the presented frame onto the canvas, or onto the layer lying over the
  // area onto.
  void Put(const WindowArea& area, const WindowArea& onto, bool onto_layer);

  PageEvents events_;
  PresentedFrame last_frame_;
  // The small canvas laid over the part that keeps changing, when the page has one.
  bool has_layer_ = false;
  ChangeLayer layer_;
  bool layer_shown_ = false;
  // The presented frame as ImageData wants it: R, G, B, A bytes.
  std::vector<std::uint8_t> rgba_;
  bool open_ = false;
};

}  // namespace platform::web
