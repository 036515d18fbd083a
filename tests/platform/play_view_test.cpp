// The view of the game handed to the machine: only when it changed, and never to a runtime
// without a backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/system/runtime.h"

namespace {

using platform::PlayView;

class ViewRecorder final : public platform::Backend {
 public:
  explicit ViewRecorder(std::vector<PlayView>& views) : views_(views) {}
  void OpenWindow(const std::string&, int, int) override {}
  void Present(platform::Canvas&) override {}
  void PumpEvents(platform::Input&) override {}
  void BlockUntil(std::int64_t, platform::Input&) override {}
  bool SleepUntilEvent(platform::Input&) override { return false; }
  std::int64_t NowMicros() override { return 0; }
  bool ShowMessageBox(const char*, const char*) override { return false; }
  void PlayViewChanged(const PlayView& view) override { views_.push_back(view); }

 private:
  // Refers to the test's own vector, because the recorder is moved into the runtime and the test
  // keeps no pointer to it; the vector must outlive each report.
  std::vector<PlayView>& views_;
};

TEST(PlayView, TheMachineHearsOfEachChangeOnce) {
  std::vector<PlayView> heard;
  platform::ResetRuntime(std::make_unique<ViewRecorder>(heard));
  const PlayView start{1, 10, 6, 24, 0, 0, 0};
  PlayView zoomed = start;
  // Only tile_size differs from start, so a comparison of views that skipped this field would
  // leave zoomed unreported.
  zoomed.tile_size = 25;
  PlayView moved = zoomed;
  moved.moves_try = 1;
  moved.moves = 1;
  // Seven calls give four reports: a view is compared with the last one shown, not with all
  // earlier ones, so the closing start is heard again after moved.
  for (const PlayView& view : {start, start, zoomed, zoomed, zoomed, moved, start}) platform::ShowPlayView(view);
  EXPECT_EQ(heard, (std::vector<PlayView>{start, zoomed, moved, start}));
}

TEST(PlayView, ARuntimeWithoutABackendKeepsItToItself) {
  platform::ResetRuntime(nullptr);
  // With a null backend there is nothing to notify, yet shown_view must still take the new view.
  platform::ShowPlayView({2, 12, 7, 30, 1, 5, 2});
  EXPECT_EQ(platform::CurrentRuntime().shown_view, (PlayView{2, 12, 7, 30, 1, 5, 2}));
}

}  // namespace
