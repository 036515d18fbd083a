// A backend around the machine's own that notes the moment of every presented frame, so
// the frame probe can show how evenly the real window is paced.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace e2e {

class PresentRecorder final : public platform::Backend {
 public:
  // times receives NowMicros() after each present; it outlives the runtime that owns this.
  PresentRecorder(std::unique_ptr<platform::Backend> inner, std::shared_ptr<std::vector<std::int64_t>> times);

  void OpenWindow(const std::string& title, int width, int height) override;
  void Present(const platform::Canvas& canvas) override;
  void PumpEvents(platform::Input& input) override;
  void BlockUntil(std::int64_t deadline_us, platform::Input& input) override;
  std::int64_t NowMicros() override;
  bool ShowMessageBox(const char* caption, const char* text) override;

 private:
  std::unique_ptr<platform::Backend> inner_;
  std::shared_ptr<std::vector<std::int64_t>> times_;
};

}  // namespace e2e
