// How the real program ends: the congratulation screen after the last level, Escape, and
// the window manager's close request.
#include "platform/input/keys.h"
#include "window_test.h"

namespace e2e {
namespace {

using GameEnd = WindowTest;
namespace keys = platform::keys;

// In level 1 the exit stands right of the player and in level 2 left, so Right and then Left
// finish both. Expect gives three pictures, one at the start and one after each key; the last is
// the congratulation screen.
TEST_F(GameEnd, CongratulationScreenStaysUpUntilALetterIsTyped) {
  X().StartWindowManager();
  AddLevel(1, {"#####", "#@.>#", "#####"});
  AddLevel(2, {"#####", "#>.@#", "#####"});
  const std::vector<Action> actions = {Key(keys::kRight), Key(keys::kLeft)};
  const std::vector<Expected> pictures = Expect(actions);
  StartGame();
  Play(actions, pictures);
  const Expected& screen = pictures.back();

  Perform(Key(keys::kRight));
  ExpectStillRunning("an arrow key");
  Shows(screen, "the congratulation screen after an arrow key");
  Perform(CloseRequest());
  ExpectStillRunning("a close request");
  Shows(screen, "the congratulation screen after a close request");
  // Unlike the arrow key, a letter brings its character as well as its press, and here that ends
  // the game with status 0.
  ExpectEndAfter(Letter('q'), 0);
}

struct Quit {
  const char* name;
  Action action;
  bool through_window_manager;
};

// Found by googletest through the argument's namespace, so a failure shows the name instead of the
// struct's raw bytes.
void PrintTo(const Quit& quit, std::ostream* out) { *out << quit.name; }

class Quitting : public WindowTest, public testing::WithParamInterface<Quit> {};

TEST_P(Quitting, EndsWithStatusZero) {
  if (GetParam().through_window_manager) X().StartWindowManager();
  AddShippedLevel(1);
  const std::vector<Expected> pictures = Expect({});
  StartGame();
  // Asserted, so the quitting action is not sent when the first frame never showed.
  ASSERT_TRUE(Shows(pictures[0], "the first frame"));
  ExpectEndAfter(GetParam().action, 0);
}

INSTANTIATE_TEST_SUITE_P(ByEscapeAndByCloseRequest, Quitting,
                         testing::Values(Quit{"Escape", Key(keys::kEscape), false},
                                         Quit{"WM_DELETE_WINDOW", CloseRequest(), true}),
                         [](const testing::TestParamInfo<Quit>& info) {
                           // Names come from the flag alone, and googletest needs them unique: a
                           // third case would need another way to tell it apart.
                           return std::string(info.param.through_window_manager ? "CloseRequest" : "Escape");
                         });

}  // namespace
}  // namespace e2e
