// When a slow backend collects again for a query: the first query always, later ones once
// a whole moment has passed since the last collection ended, on a clock that may start at 0.
#include "platform/input/collection_pace.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::CollectionPace;

TEST(CollectionPace, TheFirstQueryCollectsWhateverTheClockSays) {
  for (const std::int64_t now : {0, 1, 999, 1'000, 5'000'000}) {
    EXPECT_TRUE(CollectionPace().Due(now)) << "first query at " << now << " us";
  }
}

// A moment is a millisecond, the finest time that window messages tell.
TEST(CollectionPace, LaterQueriesCollectOnceAWholeMillisecondHasPassed) {
  for (const std::int64_t collected : {0, 7'000'123}) {
    CollectionPace pace;
    pace.Collected(collected);
    EXPECT_FALSE(pace.Due(collected)) << "collected at " << collected;
    EXPECT_FALSE(pace.Due(collected + 999)) << "collected at " << collected;
    EXPECT_TRUE(pace.Due(collected + 1'000)) << "collected at " << collected;
    pace.Collected(collected + 1'000);
    EXPECT_FALSE(pace.Due(collected + 1'001)) << "the latest collection counts";
  }
}

}  // namespace
