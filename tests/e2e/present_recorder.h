// A backend around the machine's own that notes when each frame was handed to the window
// and when the window had it, so the frame probe can show how evenly the real window is
// paced and what the present itself costs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace e2e {

// NowMicros() as a present began and as it returned.
struct PresentTimes {
  std::int64_t begun;
  std::int64_t done;
};

class PresentRecorder final : public platform::Backend {
 public:
  // times receives every present's times; it outlives the runtime that owns the recorder.
  // Made by the frame probe's main before the game starts.
  PresentRecorder(std::unique_ptr<platform::Backend> inner, std::shared_ptr<std::vector<PresentTimes>> times);

  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(platform::Canvas& canvas) override;
  void PumpEvents(platform::Input& input) override;
  void BlockUntil(std::int64_t deadline_us, platform::Input& input) override;
  bool SleepUntilEvent(platform::Input& input) override;
  std::int64_t NowMicros() override;
  bool ShowMessageBox(const char* caption, const char* text) override;

 private:
  std::unique_ptr<platform::Backend> inner_;
  std::shared_ptr<std::vector<PresentTimes>> times_;
};

}  // namespace e2e
