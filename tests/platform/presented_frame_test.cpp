// A frame is presented only where it differs from the last one shown, and a frame that
// was not shown is presented again with the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/draw/canvas.h"
#include "platform/draw/presented_frame.h"

namespace platform {
namespace {

// Takes the frame as a backend whose window always shows it; true when anything changed.
bool Presents(PresentedFrame& presented, Canvas& canvas) {
  const WindowArea area = presented.Take(canvas);
  presented.Shown();
  return !area.Empty();
}

TEST(PresentedFrame, TakesTheFirstFrameAndThenOnlyChangedOnes) {
  PresentedFrame presented;
  Canvas canvas;
  EXPECT_EQ(presented.Data()[0], MakePixel(0, 0, 0));  // black before the first present
  EXPECT_EQ(presented.Take(canvas), WholeWindow()) << "the first frame, whatever the window showed";
  presented.Shown();
  EXPECT_FALSE(Presents(presented, canvas));

  canvas.SetColor(10, 20, 30);
  canvas.FillRect(Canvas::kWidth - 1, Canvas::kHeight - 1, 1, 1);  // the very last pixel
  EXPECT_EQ(presented.Take(canvas), (WindowArea{Canvas::kWidth - 1, Canvas::kHeight - 1, Canvas::kWidth, Canvas::kHeight}));
  presented.Shown();
  EXPECT_EQ(presented.Data()[Canvas::kWidth * Canvas::kHeight - 1], MakePixel(10, 20, 30));
  EXPECT_FALSE(Presents(presented, canvas));

  canvas.Clear();
  EXPECT_TRUE(Presents(presented, canvas)) << "back to black is a change too";
  EXPECT_EQ(presented.Data()[Canvas::kWidth * Canvas::kHeight - 1], MakePixel(0, 0, 0));
}

// One frame of every primitive, with one detail changeable, as a board and its counters are drawn.
struct Drawing {
  int origin_x = 5;
  Pixel rect_color = MakePixel(1, 2, 3);
  bool line_end = true;
  int oval_width = 30;
  const char* text = "Zuege 3";
  bool offscreen_rect = false;
};

void Draw(Canvas& canvas, const Drawing& drawing) {
  canvas.Clear();
  canvas.SetOrigin(drawing.origin_x, 7);
  canvas.SetColor((drawing.rect_color >> 16) & 0xFF, (drawing.rect_color >> 8) & 0xFF,
                  drawing.rect_color & 0xFF);
  canvas.FillRect(10, 10, 20, 20);
  canvas.SetColor(200, 100, 50);
  canvas.Line(0, 0, 50, 30, drawing.line_end);
  canvas.FillOval(100, 100, drawing.oval_width, 20);
  canvas.Text(drawing.text, 200, 200);
  if (drawing.offscreen_rect) canvas.FillRect(-100, -100, 10, 10);
}

bool KeptPictureIs(const PresentedFrame& presented, const Canvas& canvas) {
  canvas.Data();
  return std::equal(presented.Data(), presented.Data() + Canvas::kWidth * Canvas::kHeight,
                    canvas.Data());
}

TEST(PresentedFrame, AFrameDrawnOtherwiseInAnyDetailIsPresented) {
  const std::pair<const char*, Drawing> changes[] = {
      {"origin", {.origin_x = 6}},
      {"colour", {.rect_color = MakePixel(1, 2, 4)}},
      {"line end", {.line_end = false}},
      {"oval size", {.oval_width = 31}},
      {"one character", {.text = "Zuege 4"}},
  };
  for (const auto& [what, changed] : changes) {
    PresentedFrame presented;
    Canvas canvas;
    Draw(canvas, {});
    ASSERT_TRUE(Presents(presented, canvas));
    Draw(canvas, {});
    EXPECT_FALSE(Presents(presented, canvas)) << what << ": the same calls again";
    Draw(canvas, changed);
    EXPECT_TRUE(Presents(presented, canvas)) << what;
    EXPECT_TRUE(KeptPictureIs(presented, canvas)) << what;
    Draw(canvas, {});
    EXPECT_TRUE(Presents(presented, canvas)) << what << ": and back";
    EXPECT_TRUE(KeptPictureIs(presented, canvas)) << what;
  }
}

TEST(PresentedFrame, OtherCallsGivingTheSamePictureAreNotPresented) {
  PresentedFrame presented;
  Canvas canvas;
  Draw(canvas, {});
  ASSERT_TRUE(Presents(presented, canvas));
  Draw(canvas, {.offscreen_rect = true});
  EXPECT_FALSE(Presents(presented, canvas));
  Draw(canvas, {.offscreen_rect = true});
  EXPECT_FALSE(Presents(presented, canvas));
}

// More calls than a record holds: such frames are told apart by their pixels.
TEST(PresentedFrame, FramesOfTooManyCallsAreComparedByTheirPixels) {
  constexpr int kCalls = 100'000;
  PresentedFrame presented;
  Canvas canvas;
  const std::pair<int, bool> frames[] = {{1, true}, {2, true}, {2, false}};
  for (const auto& [blue, presents] : frames) {
    canvas.Clear();
    canvas.SetColor(0, 0, blue);
    for (int i = 0; i < kCalls; ++i) canvas.FillRect(i % 64, 0, 1, 1);
    EXPECT_FALSE(canvas.RecordKept());
    EXPECT_EQ(Presents(presented, canvas), presents) << "blue " << blue;
    EXPECT_TRUE(KeptPictureIs(presented, canvas));
  }
}

// A window that could not show a frame (no surface, a failed lock, no device context) keeps
// the old picture: the frame's area is taken again, with the next frame's, until shown.
TEST(PresentedFrame, AnAreaNotShownIsTakenAgainUntilShown) {
  PresentedFrame presented;
  Canvas canvas;
  ASSERT_TRUE(Presents(presented, canvas));
  canvas.SetColor(9, 9, 9);
  canvas.FillRect(10, 10, 5, 5);
  const WindowArea first{10, 10, 15, 15};
  EXPECT_EQ(presented.Take(canvas), first);
  EXPECT_EQ(presented.Take(canvas), first) << "the same frame again, not yet shown";
  canvas.FillRect(100, 200, 1, 1);
  EXPECT_EQ(presented.Take(canvas), (WindowArea{10, 10, 101, 201})) << "with the next frame's area";
  presented.Shown();
  EXPECT_EQ(presented.Take(canvas), WindowArea{});
}

// The frame after a blank one outgrows its record: it is drawn whole and presented whole,
// and what is drawn on it before the next Clear is presented too.
TEST(PresentedFrame, ABlankFrameFollowedByOneTooBigToRecord) {
  PresentedFrame presented;
  Canvas canvas;
  ASSERT_TRUE(Presents(presented, canvas));
  EXPECT_FALSE(Presents(presented, canvas)) << "blank again";
  canvas.Clear();
  canvas.SetColor(0, 0, 7);
  for (std::size_t i = 0; i <= Canvas::kMostPrimitives; ++i) {
    canvas.FillRect(static_cast<int>(i % Canvas::kWidth), static_cast<int>(i / Canvas::kWidth), 1, 1);
  }
  ASSERT_FALSE(canvas.RecordKept());
  EXPECT_TRUE(Presents(presented, canvas));
  EXPECT_TRUE(KeptPictureIs(presented, canvas));
  EXPECT_EQ(presented.Data()[Canvas::kMostPrimitives], MakePixel(0, 0, 7)) << "the call beyond the record";
  canvas.Text("Zuege", 100, 100);
  EXPECT_TRUE(Presents(presented, canvas)) << "a text drawn on without a Clear";
  EXPECT_TRUE(KeptPictureIs(presented, canvas));
  canvas.Clear();
  EXPECT_TRUE(Presents(presented, canvas)) << "and blank after it";
  EXPECT_TRUE(KeptPictureIs(presented, canvas));
}

}  // namespace
}  // namespace platform
