// Text on the canvas: glyphs of the built-in font in 8 x 16 cells, only their own pixels
// drawn, codes outside 32 to 127 skipped without taking room, and clipping at the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/font8x16.h"

namespace {

using platform::Canvas;
using platform::Pixel;

constexpr Pixel kBackground = 0x336699;
constexpr Pixel kInk = 0xFFCC00;

// A canvas with a coloured background, so that drawn and untouched pixels differ, and
// the ink colour set.
class TextCanvas : public testing::Test {
 protected:
  TextCanvas() { Prepare(canvas_); }

  static void Prepare(Canvas& canvas) {
    canvas.SetColor(0x33, 0x66, 0x99);
    canvas.FillRect(0, 0, Canvas::kWidth, Canvas::kHeight);
    canvas.SetColor(0xFF, 0xCC, 0x00);
  }
  static bool SamePicture(const Canvas& a, const Canvas& b) {
    return std::equal(a.Data(), a.Data() + Canvas::kWidth * Canvas::kHeight, b.Data());
  }
  // The picture of the given texts, each at its place, on a fresh canvas.
  struct Placed {
    std::string_view text;
    int x, y;
  };
  static Canvas Drawn(const std::vector<Placed>& texts) {
    Canvas canvas;
    Prepare(canvas);
    for (const Placed& t : texts) canvas.Text(t.text, t.x, t.y);
    return canvas;
  }

  Canvas canvas_;
};

// The whole font, 48 glyphs a line, drawn against its table pixel by pixel; outside the
// glyphs' own pixels the background stays.
TEST_F(TextCanvas, GlyphsSetTheirTablePixelsAndNothingElse) {
  constexpr int kLeft = 17, kTop = 23, kPerLine = 48;
  std::string codes;
  for (int code = platform::kFirstGlyphCode; code <= platform::kLastGlyphCode; ++code) {
    codes.push_back(static_cast<char>(code));
  }
  for (int line = 0; line * kPerLine < platform::kGlyphCount; ++line) {
    canvas_.Text(std::string_view(codes).substr(line * kPerLine, kPerLine), kLeft,
                 kTop + line * platform::kGlyphHeight);
  }
  int ink = 0;
  for (int y = 0; y < Canvas::kHeight; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      const int cell_x = (x - kLeft) / platform::kGlyphWidth, cell_y = (y - kTop) / platform::kGlyphHeight;
      const int index = cell_y * kPerLine + cell_x;
      const bool in_font = x >= kLeft && y >= kTop && cell_x < kPerLine && index < platform::kGlyphCount;
      const int row = (y - kTop) % platform::kGlyphHeight, column = (x - kLeft) % platform::kGlyphWidth;
      const bool set = in_font && (platform::kFont8x16[index][row] & (0x80 >> column));
      ink += set;
      ASSERT_EQ(canvas_.At(x, y), set ? kInk : kBackground) << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(ink, 1000);  // real letters, not empty cells
}

// 'A' as the font draws it, so that a table turned upside down or mirrored shows.
TEST_F(TextCanvas, TheLetterAIsAnUprightA) {
  const platform::GlyphRows& a = *platform::FindGlyph('A');
  const platform::GlyphRows expected = {0x00, 0x00, 0x3C, 0x42, 0x42, 0x42, 0x42, 0x7E,
                                        0x42, 0x42, 0x42, 0x42, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(a, expected);
  const platform::GlyphRows& f = *platform::FindGlyph('F');  // not mirror-symmetric
  EXPECT_EQ(f[2], 0x7E);
  EXPECT_EQ(f[6], 0x78);
  EXPECT_EQ(f[11], 0x40);
}

TEST_F(TextCanvas, FontTableHasEveryCodeFrom32To127AndNoOther) {
  EXPECT_EQ(platform::FindGlyph(31), nullptr);
  EXPECT_EQ(platform::FindGlyph(128), nullptr);
  EXPECT_EQ(platform::FindGlyph(' '), &platform::kFont8x16[0]);
  EXPECT_EQ(platform::FindGlyph(127), &platform::kFont8x16.back());
  const auto blank = [](unsigned char code) {
    const platform::GlyphRows& rows = *platform::FindGlyph(code);
    return std::all_of(rows.begin(), rows.end(), [](auto row) { return row == 0; });
  };
  EXPECT_TRUE(blank(' '));
  for (unsigned char code = '!'; code <= 127; ++code) EXPECT_FALSE(blank(code)) << int{code};
}

TEST_F(TextCanvas, EachFurtherCharacterStandsEightPixelsRight) {
  canvas_.Text("Zuege: 12", 40, 50);
  EXPECT_TRUE(SamePicture(canvas_, Drawn({{"Zu", 40, 50}, {"ege", 56, 50}, {": 1", 80, 50},
                                          {"2", 104, 50}})));
}

TEST_F(TextCanvas, CodesOutside32To127AreSkippedWithoutTakingRoom) {
  const Canvas plain = Drawn({{"Ab", 100, 100}});
  const std::vector<std::string> texts = {
      "\x01" "Ab", "A\x1f" "b", "A\x80" "b", "A\xff" "b", std::string("A\0b", 3),
      "\n\r\tA\x9b" "b\x7f" + std::string(1, '\0'),  // 127 is a glyph: it draws after the b
  };
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    Canvas canvas;
    Prepare(canvas);
    canvas.Text(texts[i], 100, 100);
    EXPECT_TRUE(SamePicture(canvas, plain)) << "text " << i;
  }
  Canvas with_delete;
  Prepare(with_delete);
  with_delete.Text(texts.back(), 100, 100);
  EXPECT_TRUE(SamePicture(with_delete, Drawn({{"Ab", 100, 100}, {"\x7f", 116, 100}})));
}

TEST_F(TextCanvas, OriginMovesTextAndDrawingKeepsTheColour) {
  canvas_.SetOrigin(0, 60);
  canvas_.Text("Resets: 0", 24, -10);
  EXPECT_TRUE(SamePicture(canvas_, Drawn({{"Resets: 0", 24, 50}})));
  EXPECT_EQ(canvas_.Color(), kInk);
}

// A text cut by each edge of the window shows the same pixels as where it lies whole.
TEST_F(TextCanvas, CutTextKeepsItsVisiblePixels) {
  const std::string_view text = "~Genial!";  // '~' has ink in its first and its seventh column
  const int whole_x = 300, whole_y = 200;
  const Canvas whole = Drawn({{text, whole_x, whole_y}});
  struct Cut {
    int x, y;
  };
  for (const Cut cut : {Cut{-6, 5}, Cut{-13, 5}, Cut{780, 5}, Cut{799, 5}, Cut{5, -9}, Cut{5, 593},
                        Cut{-30, -12}}) {
    const Canvas canvas = Drawn({{text, cut.x, cut.y}});
    for (int y = 0; y < Canvas::kHeight; ++y) {
      for (int x = 0; x < Canvas::kWidth; ++x) {
        const int wx = x - cut.x + whole_x, wy = y - cut.y + whole_y;
        const bool in_text = wx >= whole_x && wx < whole_x + 8 * static_cast<int>(text.size()) &&
                             wy >= whole_y && wy < whole_y + 16;
        ASSERT_EQ(canvas.At(x, y), in_text ? whole.At(wx, wy) : kBackground)
            << "cut at " << cut.x << "," << cut.y << ", pixel " << x << "," << y;
      }
    }
  }
}

TEST_F(TextCanvas, FarPlacesDrawNothingAndLongRunsReachTheWindow) {
  const std::string many(1000, 'W');
  canvas_.Text(many, INT_MIN, 0);
  canvas_.Text(many, INT_MAX, 0);
  canvas_.Text(many, 0, INT_MIN);
  canvas_.Text(many, 0, INT_MAX);
  canvas_.SetOrigin(INT_MIN, INT_MAX);
  canvas_.Text(many, INT_MIN, INT_MAX);
  EXPECT_TRUE(SamePicture(canvas_, Drawn({})));

  canvas_.SetOrigin(0, 0);  // only the last character of a long run reaches column 0
  canvas_.Text(many + "B", -8 * 1000, 300);
  EXPECT_TRUE(SamePicture(canvas_, Drawn({{"B", 0, 300}})));
}

}  // namespace
