// The frame timer on the headless backend's virtual clock: the period, the ticks Wait
// returns, and deadlines that never drift.
#include <gtest/gtest.h>

#include "platform/system/frame_timer.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "platform/system/runtime.h"

namespace {

using platform::Timer;

TEST(FrameTimer, PeriodIsWholeMilliseconds) {
  struct Case {
    int hertz;
    std::int64_t period_us;
  };
  for (const Case c : {Case{60, 16000}, Case{30, 33000}, Case{1000, 1000}, Case{5000, 1000}, Case{0, 1000000}}) {
    EXPECT_EQ(Timer(c.hertz, 0).PeriodMicros(), c.period_us) << c.hertz;
  }
}

TEST(FrameTimer, TicksCountFromAbsoluteDeadlines) {
  Timer timer(60, 1000);
  EXPECT_EQ(timer.NextDeadline(), 17000);
  EXPECT_EQ(timer.TakeTicks(16999), 0);
  EXPECT_EQ(timer.TakeTicks(17000), 1);
  EXPECT_EQ(timer.NextDeadline(), 33000);
  // A late frame: the next deadline stays on the grid of the start, so nothing drifts.
  EXPECT_EQ(timer.TakeTicks(70000), 3);
  EXPECT_EQ(timer.NextDeadline(), 81000);
}

class WaitOnVirtualClock : public testing::Test {
 protected:
  WaitOnVirtualClock() {
    auto backend = std::make_unique<platform::headless::HeadlessBackend>();
    backend_ = backend.get();
    platform::ResetRuntime(std::move(backend));
  }
  platform::headless::HeadlessBackend* backend_;
};

TEST_F(WaitOnVirtualClock, WaitReturnsOneTickPerPeriodWhenOnTime) {
  auto timer = platform::CreateFrameTimer(60);
  const std::int64_t start = backend_->NowMicros();
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(platform::Wait(*timer), 1);
    EXPECT_EQ(backend_->NowMicros(), start + i * 16000);
  }
}

TEST_F(WaitOnVirtualClock, WaitAfterASlowFrameReturnsTheMissedTicksAtOnce) {
  auto timer = platform::CreateFrameTimer(60);
  const std::int64_t start = backend_->NowMicros();
  backend_->Delay(0, 40000);  // this pass takes 40 ms
  EXPECT_EQ(platform::Wait(*timer), 2);
  EXPECT_EQ(backend_->NowMicros(), start + 40000);  // no extra waiting to make up for it
  EXPECT_EQ(platform::Wait(*timer), 1);
  EXPECT_EQ(backend_->NowMicros(), start + 48000);  // back on the 16 ms grid
}

}  // namespace
