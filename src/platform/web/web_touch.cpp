// The gestures' rules: which finger makes which gesture, and when it says so.
#include "web_touch.h"

#include <algorithm>
#include <cmath>

#include "platform/input/keys.h"

namespace platform::web {
namespace {

// Fingers closer than this count as this far apart, so the pinch's steps stay finite.
constexpr double kMinPinchPixels = 1.0;

}  // namespace

// The pointer goes into fingers_, so it is good only until a finger is added or removed; an
// unknown id gives null.
TouchGestures::Finger* TouchGestures::Find(long id) {
  const auto found = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return found == fingers_.end() ? nullptr : &*found;
}

void TouchGestures::Forget(long id) {
  std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
  if (fingers_.empty()) phase_ = Phase::kIdle;
}

// A slanted move gives 0: 30 right and 10 down is kRight, but 30 right and 20 down is neither
// axis, since 30 is less than twice 20.
int TouchGestures::SwipeKey(const Finger& finger) const {
  const double dx = finger.x - finger.start_x;
  const double dy = finger.y - finger.start_y;
  if (std::abs(dx) >= kSwipePixels && std::abs(dx) >= kSwipeAxisRatio * std::abs(dy)) {
    return dx > 0 ? keys::kRight : keys::kLeft;
  }
  if (std::abs(dy) >= kSwipePixels && std::abs(dy) >= kSwipeAxisRatio * std::abs(dx)) {
    return dy > 0 ? keys::kDown : keys::kUp;  // the page's y grows downward
  }
  return 0;
}

// Needs two entries in fingers_, which holds exactly two throughout kPinch.
double TouchGestures::PinchDistance() const {
  const Finger& a = fingers_[0];
  const Finger& b = fingers_[1];
  return std::max(std::hypot(a.x - b.x, a.y - b.y), kMinPinchPixels);
}

void TouchGestures::FingerDown(long id, double x, double y, std::vector<GestureAction>& /*out*/) {
  // A finger already down keeps its starting point and does not count as a second one.
  if (Find(id)) return;
  fingers_.push_back({id, x, y, x, y, false});
  switch (phase_) {
    case Phase::kIdle: phase_ = Phase::kOneFinger; break;
    case Phase::kOneFinger:
      phase_ = Phase::kPinch;
      pinch_reference_ = PinchDistance();
      break;
    case Phase::kPinch: phase_ = Phase::kOver; break;  // three fingers are no gesture of ours
    // Later fingers are tracked but leave the phase alone, so a swipe's key stays held.
    case Phase::kSwiped:
    case Phase::kOver: break;
  }
}

void TouchGestures::FingerMoved(long id, double x, double y, std::vector<GestureAction>& out) {
  Finger* finger = Find(id);
  if (!finger) return;
  finger->x = x;
  finger->y = y;
  // Once set this stays set, so a finger that wanders off and comes back does not tap.
  if (std::abs(x - finger->start_x) >= kSwipePixels || std::abs(y - finger->start_y) >= kSwipePixels) {
    finger->strayed = true;
  }
  if (phase_ == Phase::kOneFinger) {
    held_key_ = SwipeKey(*finger);
    if (held_key_ == 0) return;
    phase_ = Phase::kSwiped;
    out.push_back({GestureAction::Kind::kPress, held_key_});
  } else if (phase_ == Phase::kPinch) {
    const double distance = PinchDistance();
    int notches = 0;
    // One move can turn several notches: from a reference of 100, a distance of 160 passes 125 and
    // 156.25, giving two and leaving 156.25 as the reference.
    while (distance >= pinch_reference_ * (1.0 + kPinchStep)) {
      ++notches;
      pinch_reference_ *= 1.0 + kPinchStep;
    }
    while (distance <= pinch_reference_ * (1.0 - kPinchStep)) {
      --notches;
      pinch_reference_ *= 1.0 - kPinchStep;
    }
    if (notches != 0) out.push_back({GestureAction::Kind::kWheel, notches});
  }
}

void TouchGestures::FingerUp(long id, std::vector<GestureAction>& out) {
  const Finger* finger = Find(id);
  if (!finger) return;
  // The finger that swiped is at the front, as later ones are appended behind it.
  const bool first = finger == &fingers_[0];
  if (phase_ == Phase::kOneFinger && !finger->strayed) out.push_back({GestureAction::Kind::kTap, 0});
  if (phase_ == Phase::kSwiped && first) {
    out.push_back({GestureAction::Kind::kRelease, held_key_});
    held_key_ = 0;
  }
  // Set before Forget, which turns it into kIdle when the last finger goes; the other way round,
  // the next touch would find kOver and be ignored.
  if (phase_ != Phase::kSwiped || first) phase_ = Phase::kOver;
  Forget(id);
}

void TouchGestures::Cancelled(std::vector<GestureAction>& out) {
  // Nonzero only during kSwiped, so a cancelled pinch or unfinished touch adds nothing to out.
  if (held_key_ != 0) out.push_back({GestureAction::Kind::kRelease, held_key_});
  held_key_ = 0;
  fingers_.clear();
  phase_ = Phase::kIdle;
}

}  // namespace platform::web
