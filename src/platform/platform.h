// The contract between the game and the machine: window, drawing, timer, input, files,
// random numbers and the end of the process. Game code includes this header and nothing
// else of the platform; everything behind it may change per backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// ---- Window and drawing -------------------------------------------------------------

// The window's client area, the one size CreateGraphics is asked for and every frame fills.
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;
// The cell of one character of DrawString's built-in font.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// Text for the title bar. Called by the game before CreateGraphics, which reads it.
void WindowTitle(std::string_view title);

// Opens the window with a client area of width x height and presents a black frame twice.
// depth 0 asks for a window, hertz and flags are accepted for the game's sake and change
// nothing. Returns 1 once the window is open; a window that cannot be opened ends the
// program with a message and exit status 1 (see process.h).
int CreateGraphics(int width, int height, int depth, int hertz, int flags);

// Added to the coordinates of every later rectangle, line, oval and text; not to Cls.
void SetDrawOrigin(int x, int y);

// Colour of every later primitive and text, until the next call. Starts white.
void SetColor(int r, int g, int b);

// Clears the whole back buffer to black, ignoring the origin.
void Cls();

// Filled rectangle covering exactly w x h pixels with its top-left pixel at (x, y).
void DrawRect(int x, int y, int w, int h);

// One-pixel line from (x1, y1) to (x2, y2); the end pixel is drawn when last is non-zero.
void DrawLine(int x1, int y1, int x2, int y2, int last);

// Filled ellipse inscribed in the w x h box at (x, y).
void DrawOval(int x, int y, int w, int h);

// Text in the built-in 8 x 16 font; codes outside 32 to 127 are skipped and take no room.
void DrawString(std::string_view text, int x, int y);

// Presents the back buffer at once. sync is accepted and never waits for the display.
void Flip(int sync);

// ---- Frame timer --------------------------------------------------------------------

class Timer;
struct TimerDeleter {
  void operator()(Timer* timer) const;
};
using FrameTimerHandle = std::unique_ptr<Timer, TimerDeleter>;

// Starts a periodic timer ticking every 1000 / hertz whole milliseconds.
FrameTimerHandle CreateFrameTimer(int hertz);

// Blocks, handling window events, until the timer has ticked since the previous Wait;
// returns the ticks since then, at least 1. After RestUntilInput, and with no input
// waiting, it first sleeps until an input event arrives, and then until the next tick.
int Wait(Timer& timer);

// Said by the game before a Wait when nothing it shows can change until the player acts
// and the window already shows the frame drawn: that Wait may sleep until input instead
// of waking at the timer's ticks. Holds for the next Wait only.
void RestUntilInput();

// ---- Input ----------------------------------------------------------------------------
// Every query first collects the pending window events; one that follows the previous
// collection within a millisecond may find only what that one found. Key codes are Windows
// virtual-key codes (see keys.h).

// Presses of the key since the last call for it or the last FlushKeyboard; read and clear.
int KeyHitCount(int code);

// Forgets every key's presses and held state and empties the typed-character queue, as far
// as the queries have collected them: it collects nothing itself, so what arrives later
// counts from the next query on.
void FlushKeyboard();

// The oldest typed character, or 0 when none is waiting.
int NextTypedChar();

// Whole wheel notches since the last call, positive away from the user.
int WheelDelta();

// 1 when the user asked to close the window since the last call, else 0.
int CloseRequested();

// ---- Files ----------------------------------------------------------------------------

// A file opened for reading, byte for byte.
class Stream {
 public:
  virtual ~Stream() = default;
  // The next 4 bytes as a little-endian signed integer. Throws StreamReadError
  // ("Error reading from stream") when fewer than 4 bytes are left.
  virtual std::int32_t ReadInt() = 0;
  // 1 when every byte the file had when it was opened has been read, else 0.
  virtual int Eof() const = 0;
  virtual void Close() = 0;
};

// Opens a file relative to the current directory, backslashes counting as separators.
// Returns none when the file cannot be opened.
std::unique_ptr<Stream> OpenForReading(std::string_view path);

// ---- The player's choices -------------------------------------------------------------

// 1 when the player asked for every target, painted target and pot to carry a mark naming
// its colour, else 0: the page's checkbox. The desktop game reads no command line, environment
// or settings, so there it is always 0. Asked every frame, so a change shows in the next one.
int ColourMarksWanted();

// ---- What the game shows, for the page around it -----------------------------------

// The level, the board's size, the zoom and the counters, as the player sees them.
struct PlayView {
  int level = 0;
  int columns = 0;  // cells across, 0 when no level is loaded
  int rows = 0;
  int tile_size = 0;
  int moves_try = 0;
  int moves = 0;
  int resets = 0;

  bool operator==(const PlayView&) const = default;
};

// Hands the view to the machine when it differs from the last one handed over: a page shows
// the counters beside the canvas and zooms a phone's board to fit. Other machines ignore it.
void ShowPlayView(const PlayView& view);

// ---- Random numbers and the process ---------------------------------------------------

// A uniform integer in the closed range between a and b, taken in either order, from a
// generator with a fixed seed: the same sequence on every run.
int RandomRange(int a, int b);

// Ends the program with exit status 0.
[[noreturn]] void EndProgram();

}  // namespace platform
