// The real game driven frame by frame from a stream of choices, on the headless backend,
// with what must always hold checked after every frame and every present. The level-file
// fuzz target and the soak program both play through here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hostile {

// What the player does before one frame of play.
struct FrameInput {
  int key = 0;        // a virtual-key code pressed and released, or 0 for none
  int wheel = 0;      // wheel notches, positive away from the user
  bool draw = false;  // whether this frame is drawn and presented
};

// What the player does in one frame of the congratulation screen.
enum class EndInput { kNothing, kArrow, kClose, kLetter };

// How a game ended.
enum class GameEnd {
  kFramesPlayed,  // every frame asked for was played
  kFinished,      // the congratulation screen was left with a letter
  kStreamError,   // a level file ended inside an integer: "Error reading from stream"
};

// The congratulation screen is left with a letter after at most this many frames of it.
inline constexpr int kLongestEndScreen = 16;

// A frame at which a rule broke, and which.
struct Broken {
  long frame;
  std::string rule;
};

class GameDrive {
 public:
  using NextFrame = std::function<FrameInput()>;
  using NextEndFrame = std::function<EndInput()>;

  // A fresh game: the platform's runtime on a headless backend put back to its starting
  // state, and the game's globals too. The game reads its levels from maps/ below the
  // current directory.
  GameDrive();
  GameDrive(const GameDrive&) = delete;
  GameDrive& operator=(const GameDrive&) = delete;

  // Starts the game and plays up to frames frames. broken is called for every rule that
  // does not hold; the drive goes on after it.
  GameEnd Play(long frames, const NextFrame& next_frame, const NextEndFrame& next_end_frame,
               const std::function<void(const Broken&)>& broken);

  long FramesPlayed() const { return frames_; }
  long EndScreenFrames() const { return end_frames_; }

 private:
  long frames_ = 0;
  long end_frames_ = 0;
};

}  // namespace hostile
