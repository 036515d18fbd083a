// The same game run headlessly in the test's own process, fed the same actions as the real
// window, to give every picture the window must show.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace e2e {

// One thing the player does.
struct Action {
  enum class Kind {
    kKey,     // a key pressed and released, by virtual-key code
    kLetter,  // a letter key typed: its press and its character
    kWheel,   // one notch: +1 away from the user, -1 toward
    kClose,   // the window's close request
  };
  Kind kind;
  int code;

  std::string Name() const;  // for messages
};

Action Key(int code);
Action Letter(char lower_case);
Action WheelAway();
Action WheelToward();
Action CloseRequest();

// A picture the window must show. Exit arrows flicker in random colours once no target is
// left, so their cells are left out of the comparison then.
struct Expected {
  Image picture;
  std::vector<Box> flickering;
};

// What the game shows once it has come to rest: first after its start, then after each
// action. Played on the headless backend with the level files of the current folder, one
// action at a time after the game came to rest from the one before, as a tester at the
// real window does; with colour_marks, the player has asked for the colour marks. Fewer
// pictures when the actions end the game. Called by the window tests before they play the
// same actions on the real window.
std::vector<Expected> Replay(const std::vector<Action>& actions, bool colour_marks = false);

}  // namespace e2e
