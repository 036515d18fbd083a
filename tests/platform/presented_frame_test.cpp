// A frame is presented only when it differs from the last one presented.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/presented_frame.h"

namespace platform {
namespace {

TEST(PresentedFrame, TakesTheFirstFrameAndThenOnlyChangedOnes) {
  PresentedFrame presented;
  Canvas canvas;
  EXPECT_EQ(presented.Data()[0], MakePixel(0, 0, 0));  // black before the first present
  EXPECT_TRUE(presented.TakeIfChanged(canvas)) << "the first frame, black as the window";
  EXPECT_FALSE(presented.TakeIfChanged(canvas));

  canvas.SetColor(10, 20, 30);
  canvas.FillRect(Canvas::kWidth - 1, Canvas::kHeight - 1, 1, 1);  // the very last pixel
  EXPECT_TRUE(presented.TakeIfChanged(canvas));
  EXPECT_EQ(presented.Data()[Canvas::kWidth * Canvas::kHeight - 1], MakePixel(10, 20, 30));
  EXPECT_FALSE(presented.TakeIfChanged(canvas));

  canvas.Clear();
  EXPECT_TRUE(presented.TakeIfChanged(canvas)) << "back to black is a change too";
  EXPECT_EQ(presented.Data()[Canvas::kWidth * Canvas::kHeight - 1], MakePixel(0, 0, 0));
}

}  // namespace
}  // namespace platform
