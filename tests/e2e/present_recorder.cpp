// The recording backend: every call passes to the machine's own, presents are timed.
#include "present_recorder.h"

namespace e2e {

// Both pointers must be non-null, as the methods use them unchecked. The list is shared, so a
// caller that keeps its own pointer can still read the times after the recorder is gone.
PresentRecorder::PresentRecorder(std::unique_ptr<platform::Backend> inner,
                                 std::shared_ptr<std::vector<PresentTimes>> times)
    : inner_(std::move(inner)), times_(std::move(times)) {}

void PresentRecorder::OpenWindow(const std::string& title, int width, int height) {
  inner_->OpenWindow(title, width, height);
}

void PresentRecorder::Present(platform::Canvas& canvas) {
  // Read from the same clock NowMicros() hands the game, so the two can be compared.
  const std::int64_t begun = inner_->NowMicros();
  inner_->Present(canvas);
  // The end is read before push_back runs, so growing the list is not counted in this present:
  // begun 1000 and done 1400 mean 400 microseconds inside the inner Present.
  times_->push_back({begun, inner_->NowMicros()});
}

void PresentRecorder::PumpEvents(platform::Input& input) { inner_->PumpEvents(input); }

bool PresentRecorder::SleepUntilEvent(platform::Input& input) { return inner_->SleepUntilEvent(input); }

void PresentRecorder::BlockUntil(std::int64_t deadline_us, platform::Input& input) {
  inner_->BlockUntil(deadline_us, input);
}

std::int64_t PresentRecorder::NowMicros() { return inner_->NowMicros(); }

bool PresentRecorder::ShowMessageBox(const char* caption, const char* text) {
  return inner_->ShowMessageBox(caption, text);
}

}  // namespace e2e
