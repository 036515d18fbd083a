// The whole game on a backend whose every collection of window events takes long, as under
// Wine on a busy machine: a key pressed while the square rests is taken whenever it arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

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

// Collects as the Win32 backend does, on a virtual clock: a key pressed at press_us is in
// the message queue for every collection that ends after it.
class SlowCollectionBackend final : public platform::Backend {
 public:
  SlowCollectionBackend(int key, std::int64_t press_us, int frame_limit)
      : key_(key), press_us_(press_us), frame_limit_(frame_limit) {}

  void OpenWindow(const std::string&, int, int) override {}
  void Present(platform::Canvas&) override {
    if (++presents_ > kOpeningPresents + frame_limit_) throw FrameLimitReached{};
  }
  void PumpEvents(platform::Input& input) override {
    if (pace_.Due(now_us_)) Collect(input);
  }
  void BlockUntil(std::int64_t deadline_us, platform::Input& input) override {
    Collect(input);
    now_us_ = std::max(now_us_, deadline_us);
  }
  std::int64_t NowMicros() override { return now_us_; }
  bool ShowMessageBox(const char*, const char*) override { return true; }

 private:
  void Collect(platform::Input& input) {
    now_us_ += kCollectionMicros;
    if (!delivered_ && press_us_ <= now_us_) {
      input.KeyDown(key_, false);
      input.KeyUp(key_);
      delivered_ = true;
    }
    pace_.Collected(now_us_);
  }

  int key_;
  std::int64_t press_us_;
  int frame_limit_;
  bool delivered_ = false;
  int presents_ = 0;
  std::int64_t now_us_ = 0;
  platform::CollectionPace pace_;
};

// The square's column after the game ran for a number of frames with one press of key
// at press_us.
int ColumnAfter(int key, std::int64_t press_us, int frames) {
  platform::ResetRuntime(std::make_unique<SlowCollectionBackend>(key, press_us, frames));
  test_support::ResetGameGlobals();
  try {
    platform::RunEntry(&RunGame);
  } catch (const FrameLimitReached&) {
  }
  return Player->X;
}

// Every arrival time over several passes of the loop: each one falls into another query
// of some frame's update (the wheel, the four arrows, the restart key, the flush) or into
// the wait. With a collection in every query, a press collected after its own key was
// asked is forgotten by the flush; the square must leave the start whenever it came.
TEST(SlowCollection, APressWhileTheSquareRestsIsTakenWhicheverQueryItArrivesIn) {
  test_support::LevelFolder folder;
  folder.Write(1, {
                      "#######",
                      "#..@..#",
                      "#######",
                  });
  constexpr int kStart = 3;
  constexpr int kFrames = 40;
  constexpr std::int64_t kStepMicros = 2'000;
  constexpr std::int64_t kLastPressMicros = 600'000;
  struct Case {
    int key;
    int column;
  };
  const Case cases[] = {{platform::keys::kLeft, 1}, {platform::keys::kRight, 5}};
  for (const Case& c : cases) {
    for (std::int64_t press_us = 0; press_us <= kLastPressMicros; press_us += kStepMicros) {
      SCOPED_TRACE("key " + std::to_string(c.key) + " pressed at " + std::to_string(press_us) + " us");
      ASSERT_EQ(ColumnAfter(c.key, press_us, kFrames), c.column) << "the square stayed at " << kStart << "?";
    }
  }
}

}  // namespace
