/*
 * Derives ticks and deadlines from the fixed start time by integer division; after construction
 * only ticks_taken_ changes.
 */
#include "frame_timer.h"

#include <algorithm>

namespace platform {

// Integer division shortens the period: 60 Hz gives 16 ms, so 16000 us.
Timer::Timer(int hertz, std::int64_t now_us)
    : start_us_(now_us), period_us_(std::int64_t{1000} / std::max(1, hertz) * 1000) {
  // Above 1000 Hz the whole-millisecond period would be 0; one millisecond is the floor.
  period_us_ = std::max<std::int64_t>(period_us_, 1000);
}

std::int64_t Timer::TicksAt(std::int64_t now_us) const {
  return now_us <= start_us_ ? 0 : (now_us - start_us_) / period_us_;
}

std::int64_t Timer::NextDeadline() const { return start_us_ + (ticks_taken_ + 1) * period_us_; }

std::int64_t Timer::FirstTickFrom(std::int64_t now_us) const {
  if (now_us <= start_us_) return start_us_;
  // Rounds up to a whole period: at 16000 us, 1 us after the start gives start + 16000.
  return start_us_ + (now_us - start_us_ + period_us_ - 1) / period_us_ * period_us_;
}

int Timer::TakeTicks(std::int64_t now_us) {
  const std::int64_t ticks = TicksAt(now_us);
  const std::int64_t fresh = ticks - ticks_taken_;
  ticks_taken_ = ticks;
  // Ticks above the cap are dropped, since ticks_taken_ already includes them.
  return static_cast<int>(std::min<std::int64_t>(fresh, 1 << 30));
}

}  // namespace platform
