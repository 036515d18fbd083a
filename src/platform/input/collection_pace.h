// When a backend whose collection of window events is slow collects them again for an
// input query: only when a moment has passed since the last collection ended.
#pragma once

#include <cstdint>

namespace platform {

// A frame's update asks for several keys in a row and then forgets every press its queries
// took in. Where each
// collection waits on another process (Wine's server: on a busy machine 10 to 50 ms each),
// the queries of one update would stretch over a large part of the frame, and a press that
// arrived after its own key was asked would be collected by a later query and forgotten.
// Queries that follow a collection within a moment find what it found instead: the update
// runs on one collection, as fast as the game's own code, and a press arriving meanwhile
// is collected by the frame's wait and counted in the next frame.
class CollectionPace {
 public:
  // Window messages tell their time in whole milliseconds: within one, the order of a
  // press and a query cannot be told anyway.
  static constexpr std::int64_t kMomentMicros = 1000;

  // Whether a query at now_us collects.
  bool Due(std::int64_t now_us) const { return !collected_ || now_us - collected_us_ >= kMomentMicros; }
  // Called when a collection ended at end_us, a query's or the wait's, which collects always.
  void Collected(std::int64_t end_us) {
    collected_ = true;
    collected_us_ = end_us;
  }

 private:
  bool collected_ = false;
  std::int64_t collected_us_ = 0;
};

}  // namespace platform
