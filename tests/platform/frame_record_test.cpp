// A frame drawn over the last one is rasterised only where its record differs, and is then
// equal, pixel for pixel, to the same frame drawn from nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "platform/draw/canvas.h"

namespace platform {
namespace {

using Scene = std::function<void(Canvas&)>;

}  // namespace

void PrintTo(const WindowArea& area, std::ostream* out) {
  *out << "[" << area.left << ", " << area.right << ") x [" << area.top << ", " << area.bottom << ")";
}

namespace {

// A 5 x 4 board of 10-pixel cells at the board's origin: walls as lines, a pot, a target
// crossed by two lines or painted, the player's square drawn first and the counter above.
struct Board {
  int cell = 10;
  int player_x = 1;
  bool target_painted = false;
  int moves = 9;
  Pixel exit_color = MakePixel(200, 10, 10);
};

void DrawBoard(Canvas& canvas, const Board& board) {
  canvas.Clear();
  canvas.SetOrigin(0, 60);
  const int a = board.cell;
  canvas.SetColor(255, 0, 0);
  canvas.FillRect(board.player_x * a, a, a + 1, a + 1);
  canvas.SetColor(255, 255, 255);
  canvas.Text("Zuege gesamt: " + std::to_string(board.moves), a, -30);
  for (int x = 0; x < 5; ++x) canvas.Line(x * a, 0, x * a, 4 * a, true);
  canvas.SetColor(0, 255, 0);
  canvas.FillOval(3 * a, 2 * a, a, a);
  if (board.target_painted) {
    canvas.FillRect(2 * a, 3 * a, a, a);
  } else {
    canvas.Line(2 * a, 3 * a, 3 * a, 4 * a, true);
    canvas.Line(2 * a, 4 * a, 3 * a, 3 * a, true);
  }
  canvas.SetColor((board.exit_color >> 16) & 0xFF, (board.exit_color >> 8) & 0xFF, board.exit_color & 0xFF);
  canvas.Line(4 * a, 60 + a / 2, 5 * a, 60 + a / 2, true);
}

Scene BoardScene(const Board& board) {
  return [board](Canvas& canvas) { DrawBoard(canvas, board); };
}

void DrawEndScreen(Canvas& canvas) {
  canvas.Clear();
  canvas.SetOrigin(0, 60);
  canvas.Text("Genial, Sie haben gewonnen!", 200, 200);
}

// Long strokes over the whole window in front of a small square whose colour changes, and a
// patch over a stroke far from the square: the redrawn square must get back exactly the
// strokes' pixels, cut at its edges, and the patch must stay over the stroke.
void DrawStrokesOver(Canvas& canvas, int square_blue) {
  canvas.Clear();
  canvas.SetColor(0, 0, square_blue);
  canvas.FillRect(390, 290, 17, 13);
  canvas.SetColor(255, 255, 0);
  canvas.Line(-37, -11, 901, 677, true);
  canvas.Line(812, -5, -3, 611, false);
  canvas.FillOval(350, 250, 101, 77);
  canvas.Text("Resets: 12345", 361, 288);
  canvas.SetColor(0, 128, 255);
  canvas.FillRect(500, 380, 40, 40);
}

// A frame whose pixels are read after its first change and before its second.
void DrawReadBetweenTwoChanges(Canvas& canvas) {
  canvas.Clear();
  canvas.FillRect(10, 10, 5, 5);
  canvas.At(0, 0);
  canvas.FillRect(100, 100, 5, 5);
}

TEST(FrameRecord, RasterisesOnlyWhereTheRecordChangedAndEqualsTheFrameDrawnFromNothing) {
  const Board board;
  const WindowArea counter{10, 30, 10 + 8 * 15, 46};
  const WindowArea cell_target{20, 90, 31, 101};
  struct Case {
    const char* what;
    Scene before, after;
    WindowArea changed;
  };
  const Case cases[] = {
      {"the same frame again", BoardScene(board), BoardScene(board), {}},
      {"a primitive changed outside the visible window",
       [](Canvas& c) { c.Clear(); c.FillRect(-50, -50, 10, 10); c.FillRect(5, 5, 2, 2); },
       [](Canvas& c) { c.Clear(); c.SetColor(1, 2, 3); c.FillRect(-50, -50, 10, 10); c.SetColor(255, 255, 255);
                       c.FillRect(5, 5, 2, 2); },
       {}},
      {"the exit's colour flickers", BoardScene(board), BoardScene({.exit_color = MakePixel(3, 200, 99)}),
       {40, 125, 51, 126}},
      {"the counter's text grows by a digit", BoardScene(board), BoardScene({.moves = 10}),
       {counter.left, counter.top, counter.right + 8, counter.bottom}},
      {"the player moves and a target in the middle draws one primitive fewer", BoardScene(board),
       BoardScene({.player_x = 2, .target_painted = true}), Union({10, 70, 31, 81}, cell_target)},
      {"a change of zoom", BoardScene(board), BoardScene({.cell = 11}), {0, 30, 11 + 8 * 15, 126}},
      {"the end screen replaces the board", BoardScene(board), DrawEndScreen,
       Union({0, 30, 200 + 8 * 27, 276}, {})},
      {"strokes cut at the edges of a changed square", [](Canvas& c) { DrawStrokesOver(c, 9); },
       [](Canvas& c) { DrawStrokesOver(c, 200); }, {390, 290, 407, 303}},
      {"the pixels read between two changes", [](Canvas& c) { c.Clear(); }, DrawReadBetweenTwoChanges,
       {10, 10, 105, 105}},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    c.before(canvas);
    canvas.Finish();
    c.after(canvas);
    EXPECT_EQ(canvas.Finish(), c.changed) << c.what;
    Canvas from_nothing;
    canvas.DrawFromNothing(from_nothing);
    EXPECT_TRUE(std::equal(canvas.Data(), canvas.Data() + Canvas::kWidth * Canvas::kHeight, from_nothing.Data()))
        << c.what;
  }
}

// Drawing without a Clear goes on over the frame; once past the record's size the frame
// is drawn straight onto the pixels, and the next Clear starts recording again.
TEST(FrameRecord, DrawingOnPastTheRecordKeepsEveryPrimitive) {
  Canvas canvas;
  canvas.SetColor(0, 0, 5);
  for (std::size_t i = 0; i < Canvas::kMostPrimitives + 10; ++i) {
    canvas.FillRect(static_cast<int>(i % 400) * 2, static_cast<int>(i / 400), 1, 1);
    if (i % 4000 == 0) canvas.Finish();  // not just as the record is given up
  }
  EXPECT_FALSE(canvas.RecordKept());
  EXPECT_EQ(canvas.Finish(), (WindowArea{0, 0, Canvas::kWidth, Canvas::kHeight}));
  const int last = static_cast<int>(Canvas::kMostPrimitives + 9);
  EXPECT_EQ(canvas.At((last % 400) * 2, last / 400), MakePixel(0, 0, 5));
  EXPECT_EQ(canvas.At(0, 0), MakePixel(0, 0, 5)) << "the first call, drawn before the record was given up";
  canvas.FillRect(1, 1, 1, 1);
  EXPECT_EQ(canvas.Finish(), (WindowArea{1, 1, 2, 2})) << "straight onto the pixels, one at a time";
  canvas.Text("Zuege", 100, 100);
  EXPECT_EQ(canvas.Finish(), (WindowArea{100, 100, 100 + 8 * 5, 116})) << "a text, as wide as its characters";
  canvas.Clear();
  canvas.FillRect(3, 3, 1, 1);
  EXPECT_TRUE(canvas.RecordKept());
  EXPECT_EQ(canvas.Finish(), WholeWindow()) << "the first recorded frame after it is drawn whole";
  EXPECT_EQ(canvas.At(0, 0), MakePixel(0, 0, 0));
}

// A frame's text up to the record's limit is kept, whatever calls it came in; one byte more
// gives the record up.
TEST(FrameRecord, KeepsTextUpToItsLimit) {
  Canvas canvas;
  canvas.Text(std::string(Canvas::kMostTextBytes - 1, 'W'), 0, 0);
  canvas.Text("W", 0, 20);
  EXPECT_TRUE(canvas.RecordKept()) << "exactly the limit";
  canvas.Text("W", 0, 40);
  EXPECT_FALSE(canvas.RecordKept()) << "one byte more";
}

}  // namespace
}  // namespace platform
