// The game at rest sleeps until input: played with long pauses between presses, it shows
// every frame and counter it shows when played frame by frame, and a press from rest is
// answered in the same frame.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/input/keys.h"
#include "shell/globals.h"
#include "support/game_run.h"
#include "support/level_picture.h"

namespace {

using test_support::GameRun;
using test_support::LevelFolder;
namespace keys = platform::keys;

// The headless clock starts here; the frame timer ticks every 16 ms from the first frame.
constexpr std::int64_t kStartMicros = 1'000'000;
constexpr std::int64_t kSecond = 1'000'000;

// What one presented frame showed: the window's picture and the counters behind it.
struct Shown {
  std::size_t picture;
  int x, y, moves, moves_try, resets, level, all_painted, tile_size;
  bool operator==(const Shown&) const = default;
};

std::string Describe(const Shown& s) {
  return "at (" + std::to_string(s.x) + "," + std::to_string(s.y) + ") moves " + std::to_string(s.moves) + " try " +
         std::to_string(s.moves_try) + " resets " + std::to_string(s.resets) + " level " + std::to_string(s.level) +
         " painted " + std::to_string(s.all_painted) + " zoom " + std::to_string(s.tile_size) + " picture " +
         std::to_string(s.picture);
}

struct Press {
  std::int64_t at_us;
  int key;
};

struct Played {
  std::map<std::int64_t, Shown> shown;  // by the moment of the present
  int sleeps = 0;
};

// Plays level 1 with the keys pressed at their moments, sleeping at rest or frame by frame.
Played Play(const std::vector<Press>& presses, bool sleeps) {
  Played played;
  GameRun run;
  platform::headless::HeadlessBackend& script = run.Script();
  script.sleeps_at_rest = sleeps;
  for (const Press& press : presses) script.PressAt(press.at_us, press.key);
  script.on_present = [&](int, const platform::Canvas&) {
    const std::vector<platform::Pixel>& window = script.LastFrame();
    const std::string_view bytes(reinterpret_cast<const char*>(window.data()), window.size() * sizeof window[0]);
    played.shown[script.NowMicros()] = Shown{std::hash<std::string_view>{}(bytes), Player->X,      Player->Y,
                                             Player->Moves, Player->MovesTry, Player->Resets, GameMap->NR,
                                             AllPainted, TileSize};
  };
  EXPECT_EQ(run.Run(), 0);
  played.sleeps = script.Sleeps();
  return played;
}

class Rest : public testing::Test {
 protected:
  // Two red targets, one reached over the exit while it is shut; painting the second opens
  // it, and it flickers until the square takes it to level 2.
  Rest() {
    folder_.Write(1, {
                         "########",
                         "#@R.r..#",
                         "#.####.#",
                         "#...r.>#",
                         "########",
                     });
    // A target the square cannot paint keeps this exit-less level's exit state shut.
    folder_.Write(2, {"######", "#@..r#", "######"});
  }

  LevelFolder folder_;
};

// Every frame the sleeping game presents is the frame-by-frame game's at that moment, and
// every frame it leaves out (asleep) is the one shown before it.
void ExpectSameFrames(const Played& frame_by_frame, const Played& sleeping) {
  ASSERT_FALSE(sleeping.shown.empty());
  ASSERT_EQ(frame_by_frame.shown.rbegin()->first, sleeping.shown.rbegin()->first) << "the game ended at another moment";
  const Shown* on_screen = nullptr;
  for (const auto& [at_us, expected] : frame_by_frame.shown) {
    const auto presented = sleeping.shown.find(at_us);
    if (presented != sleeping.shown.end()) on_screen = &presented->second;
    ASSERT_NE(on_screen, nullptr) << "nothing shown yet at " << at_us << " us";
    ASSERT_EQ(*on_screen, expected) << "at " << at_us << " us the window showed " << Describe(*on_screen)
                                    << ", frame by frame " << Describe(expected);
  }
}

TEST_F(Rest, LongPausesAtRestShowTheFramesAndCountersOfThePlayFrameByFrame) {
  const std::int64_t t = kStartMicros;
  const std::vector<Press> presses = {
      {t + 2 * kSecond, keys::kRight},               // over the red pot, paints the first target
      {t + 4 * kSecond + 3'217, keys::kDown},        // over the shut exit to the wall below it
      {t + 6 * kSecond + 16'000, keys::kLeft},       // paints the second target: the exit flickers
      {t + 8 * kSecond + 999, keys::kRight},         // through the live exit to level 2
      {t + 10 * kSecond + 15'999, keys::Letter('R')},  // a restart at rest
      {t + 12 * kSecond + 8'000, keys::kRight},
      {t + 14 * kSecond + 1, keys::kEscape},
  };
  const Played frame_by_frame = Play(presses, false);
  const Played sleeping = Play(presses, true);
  ExpectSameFrames(frame_by_frame, sleeping);
  EXPECT_EQ(frame_by_frame.shown.rbegin()->second.level, 2) << "the play did not reach level 2";
  EXPECT_EQ(sleeping.sleeps, 6) << "asleep at rest before each press but the one at the flickering exit";
  EXPECT_LT(sleeping.shown.size() * 3, frame_by_frame.shown.size()) << "the frames while asleep were presented";
}

// After a long rest, a press at any moment of a frame's period starts the slide in the
// frame it starts in when every frame is waited for.
TEST_F(Rest, APressFromALongRestStartsItsSlideInTheSameFrame) {
  for (const std::int64_t into_period : {0, 1, 5'333, 15'999, 16'000}) {
    SCOPED_TRACE("pressed " + std::to_string(into_period) + " us into a period");
    const std::vector<Press> presses = {{kStartMicros + 3 * kSecond + into_period, keys::kRight},
                                        {kStartMicros + 4 * kSecond, keys::kEscape}};
    const Played frame_by_frame = Play(presses, false);
    const Played sleeping = Play(presses, true);
    const auto first_move = [](const Played& played) {
      for (const auto& [at_us, shown] : played.shown) {
        if (shown.moves == 1) return at_us;
      }
      return std::int64_t{-1};
    };
    ASSERT_NE(first_move(frame_by_frame), -1);
    EXPECT_EQ(first_move(sleeping), first_move(frame_by_frame));
    EXPECT_EQ(sleeping.sleeps, 2) << "asleep before the press and before Escape";
    ExpectSameFrames(frame_by_frame, sleeping);
  }
}

}  // namespace
