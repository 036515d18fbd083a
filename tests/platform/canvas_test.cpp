// The rasteriser's pixel rules on a bare canvas: rectangles of exactly w x h, lines with
// or without their end pixel, ovals filling their box, clipping that changes no visible
// pixel, the origin, and coordinates up to the int limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/canvas.h"

namespace {

using platform::Canvas;
using platform::Pixel;

// The value a cleared canvas holds, so LitPixels takes each pixel that differs from it as drawn. A
// shape drawn in black would count as nothing.
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

using Point = std::pair<std::int64_t, std::int64_t>;  // x, y
using PointSet = std::set<Point>;

// Both ranges are half-open: column kWidth - 1 is inside, column kWidth is not. Points are 64-bit,
// so a coordinate far beyond the int range can still be tested here.
bool InWindow(const Point& p) {
  return p.first >= 0 && p.first < Canvas::kWidth && p.second >= 0 && p.second < Canvas::kHeight;
}

// Reads the whole window back through At and keeps positions only. A test that also cares about
// the colour has to compare At itself, and stray pixels anywhere in the window make a set
// comparison fail.
PointSet LitPixels(const Canvas& canvas) {
  PointSet lit;
  for (int y = 0; y < Canvas::kHeight; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      if (canvas.At(x, y) != kBlack) lit.insert({x, y});
    }
  }
  return lit;
}

// The window part of the points, which is what a canvas must show of them.
PointSet Visible(const std::vector<Point>& points) {
  PointSet visible;
  for (const Point& p : points) {
    if (InWindow(p)) visible.insert(p);
  }
  return visible;
}

// Right and bottom are exclusive, so Box(3, 4, 8, 6) holds 5 x 2 = 10 points. Equal edges give the
// empty set, which is how the rectangle cases say that nothing may be visible.
PointSet Box(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  PointSet box;
  for (std::int64_t y = top; y < bottom; ++y) {
    for (std::int64_t x = left; x < right; ++x) box.insert({x, y});
  }
  return box;
}

// The pixels of a picture of '#' and '.' rows whose top-left is at (left, top).
PointSet FromPicture(int left, int top, const std::vector<std::string>& rows) {
  PointSet points;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    // Each row is measured by its own length, so rows may differ in width; a character other than
    // '#' only takes up its column.
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      if (rows[y][x] == '#') points.insert({left + x, top + y});
    }
  }
  return points;
}

// ---------------------------------------------------------------------------------------
// Start state, origin and clearing.

TEST(CanvasState, StartsBlackWithWhiteDrawingColour) {
  Canvas canvas;
  EXPECT_EQ(canvas.Color(), kWhite);
  EXPECT_TRUE(LitPixels(canvas).empty());
  // No SetColor comes before this, so the white pixel shows that the default colour reaches the
  // drawing and not just the getter.
  canvas.FillRect(0, 0, 1, 1);
  EXPECT_EQ(canvas.At(0, 0), kWhite);
}

TEST(CanvasState, DrawsInTheColourSetAndKeepsIt) {
  Canvas canvas;
  canvas.SetColor(0x12, 0x34, 0x56);
  canvas.FillRect(0, 0, 1, 1);
  // Clear stands between the two drawings on purpose: it must wipe the rectangle at (0, 0) yet
  // leave the colour alone, so that the one-pixel line after it still comes out as 0x123456, red
  // in the high byte.
  canvas.Clear();
  canvas.Line(5, 5, 5, 5, true);
  EXPECT_EQ(canvas.At(5, 5), 0x123456u);
  EXPECT_EQ(canvas.At(0, 0), kBlack);
}

TEST(CanvasState, OriginMovesEveryPrimitiveButNotClear) {
  Canvas canvas;
  // The origin is added to the coordinates given, so y = -60 lands on row 0. The line's end (12,
  // -58) becomes (12, 2), and the 1 x 1 oval becomes the pixel (20, 0).
  canvas.SetOrigin(0, 60);
  canvas.FillRect(0, -60, 2, 1);
  canvas.Line(10, -60, 12, -58, true);
  canvas.FillOval(20, -60, 1, 1);
  EXPECT_EQ(LitPixels(canvas), (PointSet{{0, 0}, {1, 0}, {10, 0}, {11, 1}, {12, 2}, {20, 0}}));

  canvas.SetOrigin(100, 100);
  // Starting at -100 cancels the new origin, so the rectangle fills the window exactly. The origin
  // is still (100, 100) at the following Clear; if that were moved too, the first 100 rows and
  // columns would stay lit.
  canvas.FillRect(-100, -100, Canvas::kWidth, Canvas::kHeight);
  EXPECT_EQ(LitPixels(canvas).size(), std::size_t{Canvas::kWidth * Canvas::kHeight});
  canvas.Clear();
  EXPECT_TRUE(LitPixels(canvas).empty());
}

// ---------------------------------------------------------------------------------------
// Rectangles.

struct RectCase {
  // Becomes the last part of the test's name, so googletest needs it unique in the list and made
  // of letters, digits or underscores.
  const char* name;
  // Added to x and y before clipping: the player's square at y = 24 with origin 60 covers rows 84
  // up to, but not including, 109.
  int origin_x, origin_y;
  int x, y, w, h;
  std::int64_t left, top, right, bottom;  // the window pixels expected, half-open
};

class CanvasRect : public testing::TestWithParam<RectCase> {};

TEST_P(CanvasRect, CoversExactlyTheVisiblePartOfWByH) {
  const RectCase& c = GetParam();
  Canvas canvas;
  canvas.SetOrigin(c.origin_x, c.origin_y);
  canvas.FillRect(c.x, c.y, c.w, c.h);
  EXPECT_EQ(LitPixels(canvas), Box(c.left, c.top, c.right, c.bottom));
}

constexpr int kW = Canvas::kWidth;
constexpr int kH = Canvas::kHeight;

// The int limits are paired so that 32-bit sums would wrap or stop just short. INT_MIN + INT_MAX
// is -1, so "EndsJustLeftOfTheWindow" has its exclusive right edge at -1 and shows nothing.
// "HugeBoxOverTheWindow" starts at INT_MAX + INT_MIN = -1 and ends at -1 + INT_MAX, so it covers
// the whole window. In "CutAtTopLeft", -5 + 10 and -7 + 10 leave 5 columns and 3 rows.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasRect,
    testing::Values(
        RectCase{"Plain", 0, 0, 3, 4, 5, 2, 3, 4, 8, 6},
        RectCase{"OnePixel", 0, 0, 7, 9, 1, 1, 7, 9, 8, 10},
        RectCase{"PlayerSquareAtTheOrigin", 0, 60, 24, 24, 25, 25, 24, 84, 49, 109},
        RectCase{"CounterBandAboveTheOrigin", 0, 60, 0, -60, 2, 3, 0, 0, 2, 3},
        RectCase{"CutAtTopLeft", 0, 0, -5, -7, 10, 10, 0, 0, 5, 3},
        RectCase{"CutAtBottomRight", 0, 0, 795, 597, 100, 100, 795, 597, kW, kH},
        RectCase{"ZeroWidth", 0, 0, 10, 10, 0, 5, 0, 0, 0, 0},
        RectCase{"NegativeHeight", 0, 0, 10, 10, 5, -1, 0, 0, 0, 0},
        RectCase{"MostNegativeWidth", 0, 0, 10, 10, INT_MIN, 5, 0, 0, 0, 0},
        RectCase{"FarBoardCell", 0, 60, 16384, 16384, 64, 64, 0, 0, 0, 0},
        RectCase{"EndsJustLeftOfTheWindow", 0, 0, INT_MIN, 0, INT_MAX, 10, 0, 0, 0, 0},
        RectCase{"WidestRowFromTheLeft", 0, 0, -10, 0, INT_MAX, 1, 0, 0, kW, 1},
        RectCase{"BothAtIntMax", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0},
        RectCase{"BothAtIntMin", INT_MIN, INT_MIN, INT_MIN, INT_MIN, 5, 5, 0, 0, 0, 0},
        RectCase{"HugeBoxOverTheWindow", INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0,
                 0, kW, kH}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Lines.

// Horizontal, vertical and 45-degree lines: every pixel from the start, one step at a time,
// up to the end pixel, which only `last` includes.
std::vector<Point> StraightLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                bool last) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  // The difference of the two comparisons is the sign: 1, 0 or -1. An axis that does not move gets
  // step 0, which lets one loop serve all eight directions.
  const std::int64_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  std::vector<Point> points;
  // A line from a point to itself has 0 steps, so it yields one pixel with `last` and none
  // without.
  for (std::int64_t i = 0; i < steps + (last ? 1 : 0); ++i) points.push_back({x1 + sx * i, y1 + sy * i});
  return points;
}

struct LineCase {
  // Part of the test's name in the straight-line suite, where it must be unique. The sloped-line
  // test only prints it, so its scattered lines can all share one name.
  const char* name;
  int x1, y1, x2, y2;
  bool last;
};

class CanvasStraightLine : public testing::TestWithParam<LineCase> {};

TEST_P(CanvasStraightLine, IsExactWithTheEndPixelOnlyWhenAskedFor) {
  const LineCase& c = GetParam();
  // Widened before subtracting, because the distance between two ints may not fit an int.
  const std::int64_t dx = std::int64_t{c.x2} - c.x1, dy = std::int64_t{c.y2} - c.y1;
  // StraightLine moves both axes by a full pixel per step, so it is right for these slopes only.
  // For (0, 0) to (5, 2) it would run on to (5, 5), and the test would compare against a wrong
  // expectation.
  ASSERT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << "not a straight case";
  Canvas canvas;
  canvas.Line(c.x1, c.y1, c.x2, c.y2, c.last);
  EXPECT_EQ(LitPixels(canvas), Visible(StraightLine(c.x1, c.y1, c.x2, c.y2, c.last)));
}

// The directions come in both senses because the pixel left out without `last` is the second end,
// not the rightmost or lowest. "CutAtTheLeftEdge" covers x from -5 to 4 and so shows columns 0 to
// 4.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasStraightLine,
    testing::Values(LineCase{"RightWithEnd", 10, 10, 20, 10, true},
                    LineCase{"RightWithoutEnd", 10, 10, 20, 10, false},
                    LineCase{"LeftWithoutEnd", 20, 10, 10, 10, false},
                    LineCase{"DownWithEnd", 30, 5, 30, 25, true},
                    LineCase{"UpWithoutEnd", 30, 25, 30, 5, false},
                    LineCase{"DiagonalDownRight", 5, 5, 15, 15, true},
                    LineCase{"DiagonalUpRightWithoutEnd", 5, 15, 15, 5, false},
                    LineCase{"DiagonalDownLeft", 15, 5, 5, 15, true},
                    LineCase{"DiagonalUpLeft", 15, 15, 5, 5, true},
                    LineCase{"PointWithEnd", 40, 40, 40, 40, true},
                    LineCase{"PointWithoutEnd", 40, 40, 40, 40, false},
                    LineCase{"TwoPixels", 40, 40, 41, 40, true},
                    LineCase{"OnePixelWithoutEnd", 40, 40, 41, 41, false},
                    LineCase{"CutAtTheLeftEdge", -5, 3, 5, 3, false},
                    LineCase{"DiagonalThroughTheCorner", -10, -10, 10, 10, true},
                    LineCase{"DiagonalAcrossTheWindow", -100, 700, 900, -300, true},
                    LineCase{"EndPixelOnTheLastColumn", 790, 0, 799, 0, true},
                    LineCase{"WallLineBelowTheWindow", 0, 600, 799, 600, true}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The rule for sloped lines, worked by hand: one pixel per step of the longer axis, the
// other axis rounded to the nearest pixel, halves away from the start.
TEST(CanvasSlopedLine, RoundsTheShortAxisToTheNearestPixel) {
  Canvas canvas;
  // At x = 0 to 5 the exact heights are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to rows 0, 0, 1,
  // 1, 2, 2.
  canvas.Line(0, 0, 5, 2, true);
  EXPECT_EQ(LitPixels(canvas), FromPicture(0, 0, {"##....", "..##..", "....##"}));

  canvas.Clear();
  // Here y is the longer axis, so there is one pixel per row; the empty sixth row of the picture
  // is the end pixel left out.
  canvas.Line(0, 0, 2, 5, false);
  EXPECT_EQ(LitPixels(canvas), FromPicture(0, 0, {"#..", "#..", ".#.", ".#.", "..#", "..."}));

  canvas.Clear();  // the exit arrow's barb at an odd tile size: a half step rounds on
  canvas.Line(12, 0, 25, 12, true);
  const PointSet barb = LitPixels(canvas);
  // Thirteen steps along x plus the end pixel. Only this count and the two ends are checked, not
  // the pixels between.
  EXPECT_EQ(barb.size(), 14u);
  EXPECT_TRUE(barb.count({12, 0}) && barb.count({25, 12}));
}

// A reference drawing written the long way: Bresenham's error term stepped from the start,
// every pixel of the whole line, inside the window or not.
std::vector<Point> ReferenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                 bool last) {
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  // At exactly 45 degrees both choices give the same pixels, so the tie may go either way.
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const std::int64_t n = x_major ? std::abs(dx) : std::abs(dy);
  const std::int64_t a = x_major ? std::abs(dy) : std::abs(dx);
  const std::int64_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  std::vector<Point> points;
  // Starting at n, half of the 2n that make a pixel, is what rounds to nearest and sends halves
  // away from the start. Because of that, a line and its reverse can differ in pixels, and the
  // order of the ends matters.
  std::int64_t minor = 0, error = n;  // error / 2n is the fraction of a pixel travelled
  for (std::int64_t i = 0; i < n + (last ? 1 : 0); ++i) {
    points.push_back(x_major ? Point{x1 + sx * i, y1 + sy * minor} : Point{x1 + sx * minor, y1 + sy * i});
    // For (0, 0) to (5, 2), n is 5 and a is 2: error goes 5, 9, then 13, which drops to 3 and
    // moves minor to 1, then 7, then 11, which drops to 1 and moves minor to 2. The rows are 0, 0,
    // 1, 1, 2, 2, as in the hand-drawn picture.
    for (error += 2 * a; error >= 2 * n; error -= 2 * n) ++minor;
  }
  return points;
}

// Lines with ends all around the window, steep and shallow, in every direction: what the
// window shows must be exactly the window part of the line drawn whole.
TEST(CanvasSlopedLine, ClippedLinesKeepThePixelsOfTheWholeLine) {
  std::vector<LineCase> lines = {
      {"Shallow", -300, 50, 1100, 400, true},  {"Steep", 100, -500, 350, 1100, true},
      {"ShallowBack", 1100, 400, -300, 50, false}, {"SteepBack", 350, 1100, 100, -500, false},
      {"NearlyFlat", -700, 10, 1500, 11, true}, {"NearlyUpright", 798, -590, 799, 1190, true},
  };
  // A fixed seed gives the same 300 lines on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed](int span, int low) {
    // Unsigned arithmetic wraps by definition, which the generator relies on. The shift below
    // drops the lowest bits, which repeat after short periods in such a generator.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(span)) + low;
  };
  for (int i = 0; i < 300; ++i) {
    // Calls within braces are evaluated from left to right, so the sequence of numbers maps to the
    // ends in a fixed order. The ranges, x from -800 to 1599 and y from -600 to 1199, put many
    // ends outside the window.
    lines.push_back({"Scattered", next(2400, -800), next(1800, -600), next(2400, -800),
                     next(1800, -600), i % 2 == 0});
  }
  Canvas canvas;
  for (const LineCase& c : lines) {
    canvas.Clear();
    canvas.Line(c.x1, c.y1, c.x2, c.y2, c.last);
    // Both sides are sets, so neither drawing order nor a pixel drawn twice matters. ASSERT stops
    // at the first bad line instead of printing hundreds of large sets.
    ASSERT_EQ(LitPixels(canvas), Visible(ReferenceLine(c.x1, c.y1, c.x2, c.y2, c.last)))
        << c.name << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") last " << c.last;
  }
}

// The same line moved by the origin so that the window cuts it somewhere else.
TEST(CanvasSlopedLine, MovingTheOriginOnlyMovesThePixels) {
  Canvas whole;
  // This origin keeps both lines wholly inside the window, with ends at (577, 361) and (301, 449),
  // so the reference itself is never clipped.
  whole.SetOrigin(200, 150);
  whole.Line(0, 0, 377, 211, true);
  whole.Line(20, 0, 101, 299, true);
  const PointSet reference = LitPixels(whole);
  for (const auto& [ox, oy] : std::vector<Point>{{-100, -50}, {600, 450}, {-250, 400}, {550, -200}}) {
    Canvas cut;
    cut.SetOrigin(static_cast<int>(ox), static_cast<int>(oy));
    cut.Line(0, 0, 377, 211, true);
    cut.Line(20, 0, 101, 299, true);
    PointSet expected;
    for (const Point& p : reference) {
      // Takes the reference's origin off and puts the new one on: the start, lit at (200, 150),
      // moves to (600, 450) for the second origin and falls out of the window at (-100, -50) for
      // the first.
      const Point moved{p.first - 200 + ox, p.second - 150 + oy};
      if (InWindow(moved)) expected.insert(moved);
    }
    EXPECT_EQ(LitPixels(cut), expected) << "origin " << ox << "," << oy;
  }
}

struct FarLineCase {
  const char* name;
  int origin_x, origin_y;
  int x1, y1, x2, y2;
  // Window coordinates, after the origin has been added. They are written out by hand because
  // ReferenceLine would have to store billions of points for such lines.
  PointSet expected;
};

// Ends near the int limits: no overflow, and only the pixels the formula gives.
TEST(CanvasSlopedLine, FarEndsDrawOnlyTheWindowPart) {
  PointSet row_one, column_one, diagonal, row_300;
  for (int x = 0; x < kW; ++x) row_one.insert({x, 1}), row_300.insert({x, 300});
  // The diagonal stops at row kH - 1, since the window is wider than it is high.
  for (int y = 0; y < kH; ++y) column_one.insert({1, y}), diagonal.insert({y, y});
  // "ShallowOverABillion" climbs 2 rows over two billion columns, so it is halfway, on row 1, at x
  // = 0 and stays there across the window. With "OriginAtIntMax" the start is INT_MIN + INT_MAX =
  // -1 on both axes and the end is 2, which leaves three visible pixels.
  const std::vector<FarLineCase> cases = {
      {"WholeRow", 0, 0, INT_MIN, 300, INT_MAX, 300, row_300},
      {"DiagonalOfTheInts", 0, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX, diagonal},
      {"ShallowOverABillion", 0, 0, -1000000000, 0, 1000000000, 2, row_one},
      {"SteepOverTheInts", 0, 0, 0, INT_MIN, 2, INT_MAX, column_one},
      {"LeftOfTheWindow", 0, 0, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, {}},
      {"OriginAtIntMax", INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3,
       {{0, 0}, {1, 1}, {2, 2}}},
      {"OriginAtIntMin", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX - 7, INT_MAX - 3, {}},
  };
  for (const FarLineCase& c : cases) {
    Canvas canvas;
    canvas.SetOrigin(c.origin_x, c.origin_y);
    canvas.Line(c.x1, c.y1, c.x2, c.y2, true);
    EXPECT_EQ(LitPixels(canvas), c.expected) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Ovals.

TEST(CanvasOval, SmallCirclesHaveTheirKnownShape) {
  struct Shape {
    int size;
    std::vector<std::string> rows;
  };
  // These shapes light a pixel when its centre is within the radius of the circle's centre. At
  // size 4 a corner is 1.5 away on both axes, and 2.25 + 2.25 = 4.5 exceeds 2 x 2, so it stays
  // dark.
  const std::vector<Shape> shapes = {
      {1, {"#"}},
      {2, {"##", "##"}},
      {4, {".##.", "####", "####", ".##."}},
      {5, {".###.", "#####", "#####", "#####", ".###."}},
      {8, {"..####..", ".######.", "########", "########", "########", "########", ".######.",
           "..####.."}},
  };
  for (const Shape& shape : shapes) {
    Canvas canvas;
    canvas.FillOval(30, 40, shape.size, shape.size);
    EXPECT_EQ(LitPixels(canvas), FromPicture(30, 40, shape.rows)) << shape.size;
  }
}

class CanvasOvalBox : public testing::TestWithParam<std::pair<int, int>> {};

// Whatever its box, an oval touches all four sides, stays inside, is one span per row and
// per column, and is mirror-symmetric both ways (a circle also about its diagonal).
TEST_P(CanvasOvalBox, FillsItsBoxSymmetrically) {
  const auto [w, h] = GetParam();
  // Away from the window's edges, so that even the 300 x 199 box is not clipped and a pixel
  // spilling over its left or top side would be seen.
  const int left = 20, top = 30;
  Canvas canvas;
  canvas.FillOval(left, top, w, h);
  const PointSet lit = LitPixels(canvas);
  // Without a pixel the mirror loop below would check nothing.
  ASSERT_FALSE(lit.empty());
  std::int64_t min_x = INT_MAX, max_x = INT_MIN, min_y = INT_MAX, max_y = INT_MIN;
  for (const auto& [x, y] : lit) {
    min_x = std::min(min_x, x), max_x = std::max(max_x, x);
    min_y = std::min(min_y, y), max_y = std::max(max_y, y);
    const std::int64_t i = x - left, j = y - top;
    // Offset i mirrors to w - 1 - i: in a box 7 wide, column 2 pairs with column 4.
    EXPECT_TRUE(lit.count({left + w - 1 - i, y})) << "left-right mirror of " << i << "," << j;
    EXPECT_TRUE(lit.count({x, top + h - 1 - j})) << "top-bottom mirror of " << i << "," << j;
    if (w == h) {
      EXPECT_TRUE(lit.count({left + j, top + i})) << "diagonal mirror of " << i << "," << j;
    }
  }
  EXPECT_EQ(min_x, left);
  EXPECT_EQ(max_x, left + w - 1);
  EXPECT_EQ(min_y, top);
  EXPECT_EQ(max_y, top + h - 1);
  for (int j = 0; j < h; ++j) {  // rows without gaps; by symmetry each is centred
    // Starting at w makes an empty row fail too, since its count of 0 is compared with w - 2w.
    int count = 0, first = w;
    for (int i = 0; i < w; ++i) {
      if (lit.count({left + i, top + j})) ++count, first = std::min(first, i);
    }
    // By symmetry the last lit column is w - 1 - first, so a full span has w - 2 * first pixels
    // and a gap makes the count smaller. The top row of the size 5 circle has first = 1 and 5 - 2
    // = 3 pixels.
    EXPECT_EQ(count, w - 2 * first) << "row " << j;
  }
  // Rows alone would let a shape with a narrow waist through; its gaps only show along the
  // columns.
  for (int i = 0; i < w; ++i) {
    int count = 0, first = h;
    for (int j = 0; j < h; ++j) {
      if (lit.count({left + i, top + j})) ++count, first = std::min(first, j);
    }
    EXPECT_EQ(count, h - 2 * first) << "column " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasOvalBox,
                         testing::Values(std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3},
                                         std::pair{6, 6}, std::pair{24, 24}, std::pair{25, 25},
                                         std::pair{64, 64}, std::pair{100, 2}, std::pair{2, 100},
                                         std::pair{101, 3}, std::pair{7, 30}, std::pair{1, 9},
                                         std::pair{9, 1}, std::pair{300, 199}));

TEST(CanvasOval, ClippedOvalsKeepThePixelsOfTheWholeOval) {
  Canvas whole;
  whole.FillOval(0, 0, 300, 200);
  for (const auto& [ox, oy] : std::vector<Point>{{-150, -100}, {650, 500}, {-299, 450}}) {
    Canvas cut;
    cut.SetOrigin(static_cast<int>(ox), static_cast<int>(oy));
    cut.FillOval(0, 0, 300, 200);
    // Counted rather than asserted per pixel, so a wrong origin gives one message instead of
    // thousands.
    int mismatches = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // Undoes the shift: with origin (-299, 450), window pixel (0, 450) looks up (299, 0), the
        // oval's last column. A source outside the window is also outside the oval, which fits the
        // window whole, so black is right there.
        const Point source{x - ox, y - oy};
        const Pixel expected = InWindow(source) ? whole.At(static_cast<int>(source.first),
                                                           static_cast<int>(source.second))
                                                : kBlack;
        mismatches += cut.At(x, y) != expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << "origin " << ox << "," << oy;
  }
}

TEST(CanvasOval, HugeBoxesNeitherOverflowNorDrawOutsideTheirShape) {
  Canvas canvas;
  canvas.FillOval(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // ends just left of and above the window
  // The four calls share one canvas without a Clear, so a pixel from any of them fails the check:
  // a box beginning at INT_MAX, one of zero width and one of negative height follow.
  canvas.FillOval(INT_MAX, 0, INT_MAX, 5);
  canvas.FillOval(0, 0, 0, 5);
  canvas.FillOval(0, 0, 5, INT_MIN);
  EXPECT_TRUE(LitPixels(canvas).empty());

  canvas.FillOval(-(1 << 30), -(1 << 30), INT_MAX, INT_MAX);  // the window deep inside
  EXPECT_EQ(LitPixels(canvas).size(), std::size_t{kW * kH});

  canvas.Clear();  // a circle of radius 2^30 whose leftmost point is on column 100, row 300
  // INT_MAX is odd, so the box has a single middle row at its top plus INT_MAX / 2, which is row
  // 300. There the circle reaches its box's left side at column 100, and column 99 must stay black
  // on every row.
  canvas.FillOval(100, 300 - INT_MAX / 2, INT_MAX, INT_MAX);
  for (int y = 0; y < kH; ++y) ASSERT_EQ(canvas.At(99, y), kBlack) << "row " << y;
  for (int x = 100; x < kW; ++x) ASSERT_EQ(canvas.At(x, 300), kWhite) << "column " << x;
}

}  // namespace
