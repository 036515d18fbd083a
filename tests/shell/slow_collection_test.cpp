// The whole game on a backend whose every collection of window events takes long, as under
// Wine on a busy machine: a key pressed once the square is shown at rest is taken, whenever it arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/input/collection_pace.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/system/process.h"
#include "platform/system/runtime.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

// Measured under Wine with the processor shared by a dozen busy processes: 7 to 50 ms.
constexpr std::int64_t kCollectionMicros = 20'000;
// CreateGraphics presents two black frames before the game's first.
constexpr int kOpeningPresents = 2;

struct FrameLimitReached {};

struct KeyPress {
  std::int64_t at_us;
  int key;
};

// The moment a frame was presented, and the square's column in it.
struct Shown {
  std::int64_t at_us;
  int column;
};

// Collects as the Win32 backend does, on a virtual clock: a key pressed at at_us is in the
// message queue for every collection that ends after it.
class SlowCollectionBackend final : public platform::Backend {
 public:
  SlowCollectionBackend(std::vector<KeyPress> presses, int frame_limit, std::vector<Shown>& shown)
      : presses_(std::move(presses)), frame_limit_(frame_limit), shown_(shown) {}

  void OpenWindow(const std::string&, int, int) override {}
  void Present(platform::Canvas&) override {
    if (++presents_ <= kOpeningPresents) return;
    shown_.push_back(Shown{now_us_, Player->X});
    if (presents_ - kOpeningPresents >= frame_limit_) throw FrameLimitReached{};
  }
  void PumpEvents(platform::Input& input) override {
    if (pace_.Due(now_us_)) Collect(input);
  }
  bool SleepUntilEvent(platform::Input&) override { return false; }
  void BlockUntil(std::int64_t deadline_us, platform::Input& input) override {
    Collect(input);
    now_us_ = std::max(now_us_, deadline_us);
  }
  std::int64_t NowMicros() override { return now_us_; }
  bool ShowMessageBox(const char*, const char*) override { return true; }

 private:
  void Collect(platform::Input& input) {
    now_us_ += kCollectionMicros;
    while (next_ < presses_.size() && presses_[next_].at_us < now_us_) {
      input.KeyDown(presses_[next_].key, false);
      input.KeyUp(presses_[next_].key);
      ++next_;
    }
    pace_.Collected(now_us_);
  }

  std::vector<KeyPress> presses_;  // in the order they arrive
  std::size_t next_ = 0;
  int frame_limit_;
  std::vector<Shown>& shown_;
  int presents_ = 0;
  std::int64_t now_us_ = 0;
  platform::CollectionPace pace_;
};

constexpr int kFrames = 40;

// The game on level 1 for kFrames frames with these presses; what each frame showed.
std::vector<Shown> Play(const std::vector<KeyPress>& presses) {
  std::vector<Shown> shown;
  platform::ResetRuntime(std::make_unique<SlowCollectionBackend>(presses, kFrames, shown));
  test_support::ResetGameGlobals();
  try {
    platform::RunEntry(&RunGame);
  } catch (const FrameLimitReached&) {
  }
  return shown;
}

class SlowCollection : public testing::Test {
 protected:
  SlowCollection() {
    folder_.Write(1, {
                         "#######",
                         "#..@..#",
                         "#######",
                     });
  }

  static constexpr int kLeftEnd = 1;
  static constexpr int kRightEnd = 5;
  static constexpr std::int64_t kStepMicros = 2'000;

  test_support::LevelFolder folder_;
};

// Every arrival time over several passes of the loop: each one falls into another query
// of some frame's update (the wheel, the four arrows, the restart key, the flush) or into
// the wait. With a collection in every query, a press collected after its own key was
// asked is forgotten by the flush; the square must leave the start whenever it came.
TEST_F(SlowCollection, APressWhileTheSquareRestsIsTakenWhicheverQueryItArrivesIn) {
  constexpr std::int64_t kLastPressMicros = 600'000;
  struct Case {
    int key;
    int column;
  };
  const Case cases[] = {{platform::keys::kLeft, kLeftEnd}, {platform::keys::kRight, kRightEnd}};
  for (const Case& c : cases) {
    for (std::int64_t at_us = 0; at_us <= kLastPressMicros; at_us += kStepMicros) {
      SCOPED_TRACE("key " + std::to_string(c.key) + " pressed at " + std::to_string(at_us) + " us");
      ASSERT_EQ(Play({{at_us, c.key}}).back().column, c.column);
    }
  }
}

// The last frame of a slide already shows the square where it stops; the frame after it
// finds the wall and forgets the keys collected so far. A key pressed once that picture is
// shown must be taken.
TEST_F(SlowCollection, APressOnceTheSlideLooksEndedIsTaken) {
  const std::vector<Shown> slide = Play({{0, platform::keys::kRight}});
  const auto stopped = std::find_if(slide.begin(), slide.end(), [](const Shown& s) { return s.column == kRightEnd; });
  ASSERT_NE(stopped, slide.end());
  constexpr std::int64_t kLatestAfter = 200'000;
  for (std::int64_t after_us = 0; after_us <= kLatestAfter; after_us += kStepMicros) {
    SCOPED_TRACE("Left pressed " + std::to_string(after_us) + " us after the square was shown stopped");
    const std::int64_t at_us = stopped->at_us + after_us;
    ASSERT_EQ(Play({{0, platform::keys::kRight}, {at_us, platform::keys::kLeft}}).back().column, kLeftEnd);
  }
}

}  // namespace
