// The page's touch gestures, with made-up touch points, alone and through the page's event
// queue into the Input; and the page's buttons that stand for keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/keys.h"
#include "platform/web/web_events.h"
#include "platform/web/web_touch.h"

namespace platform::web {
namespace {

// One scripted touch event. Its kind picks the TouchGestures call that Play makes and which fields
// count: landing and moving use the id and the place, a lift only the id, a cancel none of them.
struct Step {
  enum class Kind { kDown, kMove, kUp, kCancel } kind;
  long id;
  double x, y;
};

Step Down(long id, double x, double y) { return {Step::Kind::kDown, id, x, y}; }
Step Move(long id, double x, double y) { return {Step::Kind::kMove, id, x, y}; }
Step Up(long id) { return {Step::Kind::kUp, id, 0.0, 0.0}; }
Step Cancel() { return {Step::Kind::kCancel, 0, 0.0, 0.0}; }

// An action and the step (counted from 0) that gave it.
struct Said {
  int step;
  // The value depends on the kind: the key for a press or release, the signed notches for a wheel
  // (positive when the fingers spread), 0 for a tap.
  GestureAction action;
  // Lets EXPECT_EQ compare whole lists, so an extra, missing, reordered or late action fails a
  // case. It needs GestureAction to be comparable as well.
  bool operator==(const Said&) const = default;
};

Said Press(int step, int key) { return {step, {GestureAction::Kind::kPress, key}}; }
Said Release(int step, int key) { return {step, {GestureAction::Kind::kRelease, key}}; }
Said Tap(int step) { return {step, {GestureAction::Kind::kTap, 0}}; }
Said Wheel(int step, int notches) { return {step, {GestureAction::Kind::kWheel, notches}}; }

// Runs the steps through gestures made fresh for this call, so no finger or held key carries over
// from one case to the next.
std::vector<Said> Play(const std::vector<Step>& steps) {
  TouchGestures gestures;
  std::vector<Said> said;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    // Starts empty at each step, so whatever it holds after the call is put down to step i and to
    // no earlier one.
    std::vector<GestureAction> out;
    const Step& s = steps[i];
    switch (s.kind) {
      case Step::Kind::kDown: gestures.FingerDown(s.id, s.x, s.y, out); break;
      case Step::Kind::kMove: gestures.FingerMoved(s.id, s.x, s.y, out); break;
      case Step::Kind::kUp: gestures.FingerUp(s.id, out); break;
      case Step::Kind::kCancel: gestures.Cancelled(out); break;
    }
    for (const GestureAction& action : out) said.push_back({i, action});
  }
  return said;
}

// Spells out the actions for a failure message, since the test library has no readable form for
// Said. Kinds appear as their enum numbers, and an empty list gives an empty text.
std::string Text(const std::vector<Said>& said) {
  std::string text;
  for (const Said& s : said) {
    text += "[step " + std::to_string(s.step) + ": kind " + std::to_string(static_cast<int>(s.action.kind)) +
            ", value " + std::to_string(s.action.value) + "] ";
  }
  return text;
}

struct GestureCase {
  const char* what;
  // Places sit right at the limits. From (100, 100), x 123 is 23 pixels and no swipe yet, while
  // 124 is 24 and presses. A move of 30 along and 20 across is long enough but less than twice as
  // far, so it neither presses nor taps.
  std::vector<Step> steps;
  // Empty when the gesture must give no action at all.
  std::vector<Said> said;
};

// One finger swipes (24 pixels, twice as far along as across; pressed when that is clear,
// released when it lifts) or taps (lifted before it went 24 pixels); two fingers pinch a
// notch per quarter; a gesture once over stays over until every finger has lifted.
TEST(TouchGestures, SwipesTapsAndPinches) {
  constexpr int kLeft = keys::kLeft;
  constexpr int kRight = keys::kRight;
  constexpr int kUp = keys::kUp;
  constexpr int kDown = keys::kDown;
  // Pinch distances follow from the places. Fingers 100 apart give a notch at 125 and the next at
  // 156.25, a quarter more than 125, so 150 gives none. Closing goes by three quarters: from
  // 156.25 the next notch is at about 117.2 and the one after at about 87.9, so 100 gives one
  // notch and 90 no further one. Fingers on one spot count as 1 apart, and moving to 2 passes
  // 1.25, 1.5625 and about 1.95, which makes three.
  const GestureCase cases[] = {
      {"a tap", {Down(1, 100, 100), Up(1)}, {Tap(1)}},
      {"a tap that wobbles less than a swipe's length",
       {Down(1, 100, 100), Move(1, 123, 90), Move(1, 100, 77), Up(1)}, {Tap(3)}},
      {"a swipe right, pressed at 24 pixels, released when the finger lifts",
       {Down(1, 100, 100), Move(1, 123, 100), Move(1, 124, 100), Move(1, 300, 110), Up(1)},
       {Press(2, kRight), Release(4, kRight)}},
      {"a swipe left", {Down(1, 100, 100), Move(1, 60, 90), Up(1)}, {Press(1, kLeft), Release(2, kLeft)}},
      {"a swipe up (the page's y grows downward)", {Down(1, 100, 100), Move(1, 105, 70), Up(1)},
       {Press(1, kUp), Release(2, kUp)}},
      {"a swipe down", {Down(1, 100, 100), Move(1, 95, 130), Up(1)}, {Press(1, kDown), Release(2, kDown)}},
      {"exactly twice as far along as across is a swipe", {Down(1, 100, 100), Move(1, 148, 124)}, {Press(1, kRight)}},
      {"less than twice is neither a swipe nor a tap", {Down(1, 100, 100), Move(1, 130, 120), Up(1)}, {}},
      {"a slanted start that straightens out becomes a swipe",
       {Down(1, 100, 100), Move(1, 130, 120), Move(1, 160, 125)}, {Press(2, kRight)}},
      {"a swipe presses once, however far and wherever the finger goes on",
       {Down(1, 100, 100), Move(1, 150, 100), Move(1, 100, 100), Move(1, 100, 300), Up(1)},
       {Press(1, kRight), Release(4, kRight)}},
      {"a second finger after a swipe does nothing; the swiping finger's lift releases",
       {Down(1, 100, 100), Move(1, 140, 100), Down(2, 300, 100), Move(2, 400, 100), Up(2), Up(1)},
       {Press(1, kRight), Release(5, kRight)}},
      {"the swiping finger lifted first releases once; the other finger's lift says nothing",
       {Down(1, 100, 100), Move(1, 140, 100), Down(2, 300, 100), Up(1), Up(2)},
       {Press(1, kRight), Release(3, kRight)}},
      {"a pinch spread by a quarter turns one notch away",
       {Down(1, 100, 100), Down(2, 200, 100), Move(2, 224, 100), Move(2, 225, 100), Up(2), Up(1)}, {Wheel(3, 1)}},
      {"a pinch closed by a quarter turns one notch toward",
       {Down(1, 100, 100), Down(2, 100, 200), Move(1, 100, 125)}, {Wheel(2, -1)}},
      {"two quarters in one move are two notches",
       {Down(1, 100, 100), Down(2, 200, 100), Move(2, 256.25, 100)}, {Wheel(2, 2)}},
      {"each notch counts from the last one",
       {Down(1, 100, 100), Down(2, 200, 100), Move(2, 225, 100), Move(2, 250, 100), Move(2, 256.25, 100),
        Move(2, 200, 100), Move(2, 190, 100)},
       {Wheel(2, 1), Wheel(4, 1), Wheel(5, -1)}},
      {"both fingers moving count together",
       {Down(1, 100, 100), Down(2, 200, 100), Move(1, 90, 100), Move(2, 210, 100), Move(1, 85, 100)},
       {Wheel(4, 1)}},
      {"a pinch does not tap, and the finger left after it neither swipes nor taps",
       {Down(1, 100, 100), Down(2, 200, 100), Up(2), Move(1, 300, 100), Up(1)}, {}},
      {"a third finger ends the pinch",
       {Down(1, 100, 100), Down(2, 200, 100), Down(3, 300, 300), Move(2, 400, 100)}, {}},
      {"after every finger lifted, a new gesture starts",
       {Down(1, 100, 100), Down(2, 200, 100), Up(1), Up(2), Down(3, 100, 100), Up(3)}, {Tap(5)}},
      {"fingers landing on one spot pinch from one pixel apart",
       {Down(1, 100, 100), Down(2, 100, 100), Move(2, 102, 100)}, {Wheel(2, 3)}},
      {"a cancelled swipe releases its key", {Down(1, 100, 100), Move(1, 140, 100), Cancel()},
       {Press(1, kRight), Release(2, kRight)}},
      {"a cancelled touch taps not, and the next one does", {Down(1, 100, 100), Cancel(), Up(1), Down(2, 5, 5), Up(2)},
       {Tap(4)}},
      {"fingers the gestures never saw landing are ignored", {Move(7, 300, 100), Up(7)}, {}},
  };
  // The message, with its second Play, is evaluated only on failure; it repeats the same result
  // because Play keeps nothing between calls.
  for (const GestureCase& c : cases) EXPECT_EQ(Play(c.steps), c.said) << c.what << ": " << Text(Play(c.steps));
}

// Gestures and buttons through the page's queue: what the game reads from the keyboard and
// the wheel.
TEST(PageTouches, AreTheKeysAndTheWheelTheGameReads) {
  // Both objects serve the whole test, so every gesture has to end before the next begins, and
  // each check takes what it reads out of the input.
  PageEvents events;
  Input input;
  events.TouchStarted(1, 100, 100);
  events.TouchMoved(1, 100, 140);
  events.FeedInto(input);
  EXPECT_EQ(input.TakeHits(keys::kDown), 1);
  // This lift waits in the queue and is fed together with the second swipe, ahead of its press.
  // The second hit shows that the release came through in between.
  events.TouchEnded(1);
  events.TouchStarted(2, 100, 100);
  events.TouchMoved(2, 100, 140);
  events.FeedInto(input);
  EXPECT_EQ(input.TakeHits(keys::kDown), 1) << "the first swipe's key was not released";
  events.TouchEnded(2);

  events.TouchStarted(3, 100, 100);
  events.TouchEnded(3);
  events.FeedInto(input);
  // A tap reaches the game as a typed space; the 0 after it shows that nothing else was typed.
  EXPECT_EQ(input.TakeChar(), ' ');
  EXPECT_EQ(input.TakeChar(), 0);

  events.TouchStarted(4, 100, 100);
  events.TouchStarted(5, 200, 100);
  // The distance grows from 100 to 200, past 125, 156.25 and about 195.3 but short of about 244.1,
  // hence three notches.
  events.TouchMoved(5, 300, 100);
  events.FeedInto(input);
  EXPECT_EQ(input.TakeWheelNotches(), 3);
  events.TouchEnded(4);
  events.TouchEnded(5);

  // A button counts as a key hit and also types its character, so both are read below. Characters
  // come out in the order of the clicks.
  events.ButtonClicked("r");
  events.ButtonClicked("Escape");
  events.FeedInto(input);
  EXPECT_EQ(input.TakeHits(keys::Letter('r')), 1);
  EXPECT_EQ(input.TakeHits(keys::kEscape), 1);
  EXPECT_EQ(input.TakeChar(), 'r');
  // The key constant serves as the character too, because Escape's key code and its control
  // character are both 27.
  EXPECT_EQ(input.TakeChar(), keys::kEscape);
}

}  // namespace
}  // namespace platform::web
