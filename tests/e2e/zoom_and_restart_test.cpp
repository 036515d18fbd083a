// The mouse wheel's zoom with its clamps, and the restart key, in the real window.
#include "platform/input/keys.h"
#include "window_test.h"

namespace e2e {
namespace {

using ZoomAndRestart = WindowTest;

constexpr int kStartSize = 24;
constexpr int kMinSize = 2;
constexpr int kMaxSize = 64;

std::vector<Action> Repeated(const Action& action, int times) { return std::vector<Action>(times, action); }

void Append(std::vector<Action>& actions, const std::vector<Action>& more) {
  actions.insert(actions.end(), more.begin(), more.end());
}

TEST_F(ZoomAndRestart, WheelZoomsOneStepANotchWithinTwoAndSixtyFour) {
  AddShippedLevel(1);
  std::vector<Action> turns = Repeated(WheelToward(), kStartSize - kMinSize + 1);  // the last one is clamped
  Append(turns, Repeated(WheelAway(), kMaxSize - kMinSize + 1));                  // so is this one
  turns.push_back(WheelToward());
  const std::vector<Expected> pictures = Expect(turns);
  StartGame();
  Play(turns, pictures);
}

TEST_F(ZoomAndRestart, RestartKeyPutsTheLevelBackAsItWasLoaded) {
  AddLevel(1, {
                  "#########",
                  "#@..R..r#",
                  "#.......#",
                  "#>......#",
                  "#########",
              });
  const int restart = platform::keys::Letter('R');
  // Over the pot and the target, which is painted and makes the exit live; down; restart.
  const std::vector<Action> actions = {Key(platform::keys::kRight), Key(platform::keys::kDown), Key(restart)};
  const std::vector<Expected> pictures = Expect(actions);
  StartGame();
  Play(actions, pictures);
}

}  // namespace
}  // namespace e2e
