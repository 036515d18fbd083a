// The periodic frame timer: a whole-millisecond period counted from absolute deadlines on
// the monotonic clock, so ticks never drift however late a frame is.
#pragma once

#include <cstdint>

namespace platform {

class Timer {
 public:
  Timer(int hertz, std::int64_t now_us);

  std::int64_t PeriodMicros() const { return period_us_; }
  // Ticks since the timer started, at the given time.
  std::int64_t TicksAt(std::int64_t now_us) const;
  // The moment of the first tick after the previous Wait.
  std::int64_t NextDeadline() const;
  // The moment of the first tick at or after now_us.
  std::int64_t FirstTickFrom(std::int64_t now_us) const;
  // Counts the ticks up to now as taken; returns how many there were since the last call.
  int TakeTicks(std::int64_t now_us);

 private:
  std::int64_t start_us_;
  std::int64_t period_us_;
  std::int64_t ticks_taken_ = 0;
};

}  // namespace platform
