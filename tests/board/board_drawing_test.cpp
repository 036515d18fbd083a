// Drawing the board on the software canvas: each tile kind's strokes and colours, the wall
// lines toward neighbours on the board, the cell geometry at odd and tiny sizes, the exit
// arrows' colours, and a board without cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/game_map_render.h"
#include "platform/platform.h"
#include "platform/system/random.h"
#include "platform/system/runtime.h"
#include "support/board_picture.h"

namespace {

using platform::Canvas;
using platform::MakePixel;
using platform::Pixel;
using test_support::Picture;

constexpr Pixel kBlack = MakePixel(0, 0, 0);
constexpr Pixel kWhitePixel = MakePixel(255, 255, 255);

Pixel PixelOf(std::uint8_t color_index) {
  const Rgb& rgb = kColorRgb[color_index];
  return MakePixel(rgb.r, rgb.g, rgb.b);
}

// The window as a cell's strokes should leave it, in the board's drawing coordinates.
// Loose pixels may be either black or their colour: the inside of an oval, the slope of
// a barb, where the rasteriser has its own say.
class Sketch {
 public:
  Sketch() : pixels_(Canvas::kWidth * Canvas::kHeight, kBlack), loose_(pixels_.size(), false) {}

  // Horizontal, vertical and 45-degree lines only: their pixels admit no choice.
  void Line(int x1, int y1, int x2, int y2, Pixel colour = kWhitePixel) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    ASSERT_TRUE(x1 == x2 || y1 == y2 || std::abs(x2 - x1) == std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
      Plot(x1 + (steps == 0 ? 0 : (x2 - x1) * i / steps), y1 + (steps == 0 ? 0 : (y2 - y1) * i / steps), colour);
    }
  }
  void Rect(int x, int y, int w, int h, Pixel colour) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) Plot(column, row, colour);
    }
  }
  void Loose(int x, int y, int w, int h, Pixel colour) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) {
        Plot(column, row, colour);
        loose_[Index(column, row)] = true;
      }
    }
  }
  // The outline that walls on all four sides give a cell.
  void Outline(int left, int top, int size) {
    Line(left, top, left + size, top);
    Line(left, top + size, left + size, top + size);
    Line(left, top, left, top + size);
    Line(left + size, top, left + size, top + size);
  }

  // Reports the first few pixels of the canvas that differ, in window coordinates.
  void ExpectOn(const Canvas& canvas) const {
    int differences = 0;
    for (int y = 0; y < Canvas::kHeight; ++y) {
      for (int x = 0; x < Canvas::kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * Canvas::kWidth + x;
        const Pixel got = canvas.At(x, y);
        if (got == pixels_[i] || (loose_[i] && got == kBlack)) continue;
        if (++differences <= 5) {
          ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected "
                        << pixels_[i];
        }
      }
    }
    EXPECT_EQ(differences, 0);
  }

 private:
  static std::size_t Index(int x, int y) {
    return static_cast<std::size_t>(y + board::kBoardOriginY) * Canvas::kWidth + (x + board::kBoardOriginX);
  }
  void Plot(int x, int y, Pixel colour) { pixels_[Index(x, y)] = colour; }

  std::vector<Pixel> pixels_;
  std::vector<bool> loose_;
};

// A window pixel given in the board's drawing coordinates.
Pixel BoardPixel(int x, int y) {
  return platform::CurrentRuntime().canvas.At(x + board::kBoardOriginX, y + board::kBoardOriginY);
}

// Fresh canvas, colour and random sequence, as the game has them before its first frame.
class BoardDrawing : public testing::Test {
 protected:
  BoardDrawing() { Restart(); }

  static void Restart() {
    platform::ResetRuntime(nullptr);
    platform::SetDrawOrigin(board::kBoardOriginX, board::kBoardOriginY);
  }
  static const Canvas& Screen() { return platform::CurrentRuntime().canvas; }

  void Draw(int tile_size, std::uint8_t all_painted = 0) { EXPECT_EQ(board::DrawBoard(map_, tile_size, all_painted), 0); }

  TGameMap map_;
};

TEST_F(BoardDrawing, EachTileKindInsideWalls) {
  // The cell (1, 1) of a 3 x 3 board at 10 pixels, walled on all sides.
  constexpr int kSize = 10;
  constexpr int kLeft = 10, kTop = 10, kRight = 20, kBottom = 20, kMid = 15;
  struct Case {
    char cell;
    void (*strokes)(Sketch&, Pixel colour);
    std::uint8_t color;
  };
  const auto cross = [](Sketch& s, Pixel c) {
    s.Line(kLeft, kTop, kRight, kBottom, c);
    s.Line(kLeft, kBottom, kRight, kTop, c);
  };
  const auto square = [](Sketch& s, Pixel c) { s.Rect(kLeft, kTop, kSize, kSize, c); };
  const auto circle = [](Sketch& s, Pixel c) {
    s.Loose(kLeft, kTop, kSize, kSize, c);
    s.Rect(kMid, kMid, 1, 1, c);
  };
  const Case cases[] = {
      {'.', [](Sketch&, Pixel) {}, ColorNone},
      {'/', [](Sketch& s, Pixel) { s.Line(kLeft, kBottom, kRight, kTop); }, ColorNone},
      {'\\', [](Sketch& s, Pixel) { s.Line(kLeft, kTop, kRight, kBottom); }, ColorNone},
      {'>',
       [](Sketch& s, Pixel) {
         s.Line(kLeft, kMid, kRight, kMid);
         s.Line(kMid, kTop, kRight, kMid);
         s.Line(kMid, kBottom, kRight, kMid);
       },
       ColorNone},
      {'r', cross, ColorRed},    {'b', cross, ColorBlue},    {'g', cross, ColorGreen},   {'y', cross, ColorYellow},
      {'1', square, ColorRed},   {'2', square, ColorBlue},   {'3', square, ColorGreen},  {'4', square, ColorYellow},
      {'R', circle, ColorRed},   {'B', circle, ColorBlue},   {'G', circle, ColorGreen},  {'Y', circle, ColorYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell '" << c.cell << "'");
    Restart();
    test_support::PlaceBoard(map_, {"###", std::string("#") + c.cell + "#", "###"});
    Draw(kSize);
    Sketch expected;
    c.strokes(expected, PixelOf(c.color));
    expected.Outline(kLeft, kTop, kSize);  // white, over the cell's own strokes
    expected.ExpectOn(Screen());
    EXPECT_EQ(Screen().Color(), kWhitePixel);
  }
}

TEST_F(BoardDrawing, WallsStartCellsAndUnknownCodesDrawNothing) {
  const std::uint8_t codes[] = {TileWall, TileStart, 6, 9, 14, 19, 24, 29, 34, 200, 255};
  for (std::uint8_t code : codes) {
    SCOPED_TRACE(testing::Message() << "code " << int{code});
    Restart();
    test_support::PlaceBoard(map_, {"###", "###", "###"});
    map_.Tiles.Set(1, 1, code);
    Draw(10, 1);
    Sketch().ExpectOn(Screen());
  }
}

TEST_F(BoardDrawing, NoWallLineAlongTheBoardsBorder) {
  test_support::PlaceBoard(map_, {".#.", "#.#", ".#."});
  Draw(10);
  Sketch expected;
  expected.Line(10, 0, 10, 10);  // (0, 0): right and bottom only
  expected.Line(0, 10, 10, 10);
  expected.Line(20, 0, 20, 10);  // (2, 0): left and bottom only
  expected.Line(20, 10, 30, 10);
  expected.Outline(10, 10, 10);  // (1, 1): all four
  expected.Line(0, 20, 10, 20);  // (0, 2): top and right only
  expected.Line(10, 20, 10, 30);
  expected.Line(20, 20, 30, 20);  // (2, 2): top and left only
  expected.Line(20, 20, 20, 30);
  expected.ExpectOn(Screen());
}

TEST_F(BoardDrawing, TheLastColumnAndRowOfTheLargestBoardAreDrawn) {
  Picture rows(256, std::string(256, '.'));
  rows[255][254] = '#';
  test_support::PlaceBoard(map_, rows);
  Draw(2);
  Sketch expected;
  expected.Line(508, 510, 508, 512);  // (253, 255): right
  expected.Line(510, 510, 510, 512);  // (255, 255): left
  expected.Line(508, 510, 510, 510);  // (254, 254): bottom
  expected.ExpectOn(Screen());
}

TEST_F(BoardDrawing, CellGeometryAtTwoPixels) {
  // half is 1: the arrow's shaft on row 3, its barbs from column 3.
  test_support::PlaceBoard(map_, {"..", ".>"});
  Draw(2);
  Sketch expected;
  expected.Line(2, 3, 4, 3);
  expected.Line(3, 2, 4, 3);
  expected.Line(3, 4, 4, 3);
  expected.ExpectOn(Screen());
}

TEST_F(BoardDrawing, CellGeometryAtTwentyFivePixels) {
  // half is 12: the exit at (1, 1) spans 25 to 50, its shaft on row 37.
  test_support::PlaceBoard(map_, {".#", ".>"});
  Draw(25);
  Sketch expected;
  expected.Loose(25, 25, 26, 26, kWhitePixel);  // the barbs' slopes
  expected.Line(25, 0, 25, 25);                 // (0, 0)'s right line on the next cell's first column
  expected.Line(25, 25, 50, 25);                // the exit's top line
  expected.Line(25, 37, 50, 37);                // shaft
  expected.Line(37, 25, 37, 25);                // barbs' end pixels
  expected.Line(37, 50, 37, 50);
  for (int x = 25; x < 37; ++x) {
    expected.Line(x, 26, x, 36, kBlack);  // nothing left of the barbs but the shaft
    expected.Line(x, 38, x, 50, kBlack);
  }
  expected.ExpectOn(Screen());
}

TEST_F(BoardDrawing, APaintedTargetLiesUnderItsWallLine) {
  test_support::PlaceBoard(map_, {"#2"});
  Draw(10);
  const Pixel blue = PixelOf(ColorBlue);
  EXPECT_EQ(BoardPixel(10, 0), kWhitePixel);
  EXPECT_EQ(BoardPixel(10, 9), kWhitePixel);
  EXPECT_EQ(BoardPixel(11, 0), blue);
  EXPECT_EQ(BoardPixel(19, 9), blue);
  EXPECT_EQ(BoardPixel(20, 5), kBlack);   // the square is 10 wide, not 11
  EXPECT_EQ(BoardPixel(15, 10), kBlack);  // and 10 high
  EXPECT_EQ(BoardPixel(10, 10), kWhitePixel);  // the wall line has its end pixel
}

TEST_F(BoardDrawing, WhiteIsInEffectAfterEveryBoard) {
  const struct {
    const char* what;
    Picture board;
    std::uint8_t all_painted;
  } cases[] = {
      {"a target last", {"..", ".r"}, 0},
      {"a painted target last", {"#", "4"}, 0},
      {"a pot last", {".Y"}, 0},
      {"a flickering exit last", {"#>"}, 1},
      {"coloured cells everywhere", {"rbgy", "1234", "RBGY", ">>>>"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    test_support::PlaceBoard(map_, c.board);
    Draw(24, c.all_painted);
    EXPECT_EQ(Screen().Color(), kWhitePixel);
  }
}

// Three draws per exit in the order of the columns, whether the exit is on screen or not,
// taken blue, green, red.
class ExitColours {
 public:
  Pixel Next() {
    const int blue = reference_.Range(255, 1);
    const int green = reference_.Range(255, 1);
    const int red = reference_.Range(255, 1);
    return MakePixel(red, green, blue);
  }
  int NextDraw() { return reference_.Range(255, 1); }

 private:
  platform::Random reference_;
};

TEST_F(BoardDrawing, ExitsFlickerInColumnOrderCountingThoseOffScreen) {
  // At 24 pixels columns 0 to 33 and rows 0 to 22 show; the board is 40 x 30.
  Picture rows(30, std::string(40, '.'));
  for (const auto& [x, y] : {std::pair{0, 25}, {1, 0}, {1, 24}, {2, 0}, {2, 22}, {33, 5}, {35, 0}, {39, 29}}) {
    rows[y][x] = '>';
  }
  test_support::PlaceBoard(map_, rows);
  const int shaft_row = 12;
  ExitColours colours;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    platform::Cls();
    Draw(24, 1);
    colours.Next();  // (0, 25), below the window
    EXPECT_EQ(BoardPixel(24, shaft_row), colours.Next());
    colours.Next();  // (1, 24)
    EXPECT_EQ(BoardPixel(48, shaft_row), colours.Next());
    // (2, 22) in the last row that shows: only its upper barb is inside the window.
    EXPECT_EQ(BoardPixel(60, 22 * 24), colours.Next());
    // (33, 5) in the last column that shows: only its left part is inside the window.
    EXPECT_EQ(BoardPixel(33 * 24, 5 * 24 + shaft_row), colours.Next());
    colours.Next();  // (35, 0), right of the window
    colours.Next();  // (39, 29)
  }
  EXPECT_EQ(platform::RandomRange(255, 1), colours.NextDraw());
}

TEST_F(BoardDrawing, ExitsAreWhiteAndDrawNoNumbersUnlessAllPaintedIsOne) {
  test_support::PlaceBoard(map_, {">>", ">>"});
  for (std::uint8_t all_painted : {0, 2, 255}) {
    SCOPED_TRACE(testing::Message() << "AllPainted " << int{all_painted});
    Restart();
    Draw(10, all_painted);
    EXPECT_EQ(BoardPixel(0, 5), kWhitePixel);
    EXPECT_EQ(BoardPixel(10, 15), kWhitePixel);
    EXPECT_EQ(platform::RandomRange(255, 1), ExitColours().NextDraw());
  }
}

// The lit pixels of the window, shifted so the first lies at (0, 0) of its bounding box.
struct Lit {
  int left = Canvas::kWidth, top = Canvas::kHeight, right = -1, bottom = -1;
  std::vector<std::pair<int, int>> shape;
};

Lit LitPixels(const Canvas& canvas) {
  Lit lit;
  for (int y = 0; y < Canvas::kHeight; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      if (canvas.At(x, y) == kBlack) continue;
      EXPECT_EQ(canvas.At(x, y), kWhitePixel);
      lit.left = std::min(lit.left, x);
      lit.top = std::min(lit.top, y);
      lit.right = std::max(lit.right, x);
      lit.bottom = std::max(lit.bottom, y);
      lit.shape.emplace_back(x, y);
    }
  }
  for (auto& [x, y] : lit.shape) {
    x -= lit.left;
    y -= lit.top;
  }
  return lit;
}

TEST_F(BoardDrawing, WithoutCellsOnlyAHintNamingTheMissingFileIsDrawn) {
  const struct {
    std::uint8_t level;
    const char* hint;
  } cases[] = {{1, "Keine Level gefunden: maps/1.map fehlt"}, {255, "Level 255 fehlt: maps/255.map"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    Restart();
    map_ = TGameMap();
    map_.NR = c.level;
    platform::SetColor(255, 0, 0);  // the hint is white whatever came before
    Draw(64, 1);
    const Lit hint = LitPixels(Screen());

    Restart();
    platform::DrawString(c.hint, 0, 0);
    EXPECT_EQ(hint.shape, LitPixels(Screen()).shape);

    // Below the counters, clear of the largest player square in the corner, in the window.
    const int counters_bottom = board::kBoardOriginY + 5;
    const int largest_square = 65;
    EXPECT_GT(hint.top, counters_bottom);
    EXPECT_TRUE(hint.left > largest_square || hint.top > board::kBoardOriginY + largest_square);
    EXPECT_LT(hint.right, Canvas::kWidth);
    EXPECT_LT(hint.bottom, Canvas::kHeight);
  }
}

TEST_F(BoardDrawing, AfterAFailedReloadOnlyCellZeroOfTheOldGridIsLookedAt) {
  // Width and Height read 0 while the old grid stays: (0, 0) is a floor cell whose
  // neighbours are walls, but they are not on the board any more.
  test_support::PlaceBoard(map_, {".#>", "#r>"});
  map_.Width = 0;
  map_.Height = 0;
  Draw(10, 1);
  Sketch().ExpectOn(Screen());
  EXPECT_EQ(platform::RandomRange(255, 1), ExitColours().NextDraw());
}

TEST_F(BoardDrawing, BoundsLargerThanTheGridReadNothingOutsideIt) {
  test_support::PlaceBoard(map_, {">."});
  map_.Width = 255;
  map_.Height = 255;
  Draw(2, 1);
  ExitColours colours;
  EXPECT_EQ(BoardPixel(0, 1), colours.Next());  // the one exit; every other cell reads as wall
  EXPECT_EQ(platform::RandomRange(255, 1), colours.NextDraw());
}

TEST_F(BoardDrawing, AfterALoadThatCouldNotOpenItsFileTheHintIsDrawnToo) {
  // The file of the level on screen was deleted and R pressed: Width and Height read 0, the
  // old grid stays, and its cell (0, 0), a wall, draws nothing under the hint. Past level 1
  // the levels before it were found, so the hint names only the missing one.
  const struct {
    std::uint8_t level;
    const char* hint;
  } cases[] = {{1, "Keine Level gefunden: maps/1.map fehlt"}, {3, "Level 3 fehlt: maps/3.map"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    Restart();
    test_support::PlaceBoard(map_, {"#####", "#.>.#", "#####"});
    map_.NR = c.level;
    map_.Width = 0;
    map_.Height = 0;
    map_.LastLoad = board::LoadOutcome::kCannotOpen;
    Draw(24);
    const Lit hint = LitPixels(Screen());
    Restart();
    platform::DrawString(c.hint, 0, 0);
    EXPECT_EQ(hint.shape, LitPixels(Screen()).shape);
  }
}

}  // namespace
