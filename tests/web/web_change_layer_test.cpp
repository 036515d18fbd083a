// The change layer's plans played against a model of the page: its canvas, and the layer
// with its place and visibility, which the page shows together with the canvas, and its
// pixels, which reach the screen sooner or later than those. In every order the screen
// shows the frame before or the new one, and once all arrived, the new one.
#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/web_change_layer.h"

namespace platform::web {
namespace {

constexpr int kWidth = Canvas::kWidth;
constexpr int kHeight = Canvas::kHeight;
using Picture = std::vector<Pixel>;

struct Shown {
  Picture screen = Picture(static_cast<std::size_t>(kWidth) * kHeight, 0);
  WindowArea layer_place;  // where the page lays the layer
  bool layer_visible = false;
};

struct LayerPixels {
  WindowArea made_for;  // the place the layer's pixels were sized for
  Picture pixels;
};

void Copy(const Picture& frame, const WindowArea& area, Picture& onto) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) onto[y * kWidth + x] = frame[y * kWidth + x];
  }
}

// What the screen shows; nothing when a visible layer's pixels were made for another place.
std::optional<Picture> Screen(const Shown& shown, const LayerPixels& layer) {
  Picture picture = shown.screen;
  if (!shown.layer_visible) return picture;
  if (layer.made_for != shown.layer_place) return std::nullopt;
  const WindowArea& at = layer.made_for;
  for (int y = at.top; y < at.bottom; ++y) {
    for (int x = at.left; x < at.right; ++x) {
      picture[y * kWidth + x] = layer.pixels[(y - at.top) * at.Width() + x - at.left];
    }
  }
  return picture;
}

class PageModel {
 public:
  // Presents the frame whose pixels changed within the area, and checks the screen in every
  // order in which the two paths may arrive.
  void Present(const Picture& frame, const WindowArea& changed) {
    const LayerPlan plan = layer_.Plan(changed);
    Shown shown = shown_;
    LayerPixels pixels = pixels_;
    if (plan.move_layer) {
      shown.layer_place = plan.layer;
      pixels = {plan.layer, Picture(static_cast<std::size_t>(plan.layer.Width()) * plan.layer.Height(), 0)};
    }
    Copy(frame, plan.onto_screen, shown.screen);
    if (!plan.onto_layer.Empty()) {
      ASSERT_EQ(Union(plan.onto_layer, pixels.made_for), pixels.made_for) << "put outside the layer";
      for (int y = plan.onto_layer.top; y < plan.onto_layer.bottom; ++y) {
        for (int x = plan.onto_layer.left; x < plan.onto_layer.right; ++x) {
          pixels.pixels[(y - pixels.made_for.top) * pixels.made_for.Width() + x - pixels.made_for.left] =
              frame[y * kWidth + x];
        }
      }
    }
    shown.layer_visible = plan.layer_shown;
    const std::optional<Picture> before = Screen(shown_, pixels_);
    ASSERT_TRUE(before.has_value());
    for (const auto& [page, layer] : {std::pair{&shown_, &pixels}, std::pair{&shown, &pixels_}}) {
      const std::optional<Picture> between = Screen(*page, *layer);
      ASSERT_TRUE(between.has_value()) << "the layer showed pixels made for another place";
      EXPECT_TRUE(*between == *before || *between == frame) << "a picture that is neither frame";
    }
    const std::optional<Picture> after = Screen(shown, pixels);
    ASSERT_TRUE(after.has_value());
    ASSERT_TRUE(*after == frame) << "the screen does not show the frame";
    shown_ = shown;
    pixels_ = pixels;
  }

  bool LayerVisible() const { return shown_.layer_visible; }

 private:
  ChangeLayer layer_;
  Shown shown_;
  LayerPixels pixels_;
};

// Each frame changes every pixel of its area to a value no frame before used.
class Frames {
 public:
  const Picture& Next(const WindowArea& area) {
    ++count_;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) frame_[y * kWidth + x] = count_;
    }
    return frame_;
  }

 private:
  Picture frame_ = Picture(static_cast<std::size_t>(kWidth) * kHeight, 0);
  Pixel count_ = 0;
};

// An exit flickering in one place, the square sliding away from it and back, a change
// reaching past the layer, and a whole new picture.
TEST(ChangeLayer, EveryPresentShowsTheFrameWhateverArrivesFirst) {
  const WindowArea exit{240, 120, 264, 144};
  const WindowArea arrow{246, 126, 258, 138};
  const WindowArea slide{24, 60, 72, 84};
  const WindowArea wider{230, 110, 270, 150};
  const std::vector<WindowArea> areas = {exit,  exit,  exit, arrow, exit,  slide, exit, exit,  slide,
                                         slide, slide, exit, exit,  wider, exit,  exit, WholeWindow(),
                                         exit,  exit,  exit};
  PageModel page;
  Frames frames;
  bool layer_showed = false;
  for (const WindowArea& area : areas) {
    page.Present(frames.Next(area), area);
    if (testing::Test::HasFatalFailure()) return;
    layer_showed = layer_showed || page.LayerVisible();
  }
  EXPECT_TRUE(layer_showed) << "a change that stays in its place never went onto the layer";
}

// The layer takes a repeated change of up to a quarter of the window, and no larger one.
TEST(ChangeLayer, TakesARepeatedChangeOfAQuarterOfTheWindowAtMost) {
  const WindowArea quarter{0, 0, kWidth / 2, kHeight / 2};
  const WindowArea more{0, 0, kWidth / 2 + 1, kHeight / 2};
  ASSERT_EQ(quarter.Width() * quarter.Height(), ChangeLayer::kMostPixels);
  for (const auto& [area, taken] : {std::pair{quarter, true}, std::pair{more, false}}) {
    ChangeLayer layer;
    EXPECT_FALSE(layer.Plan(area).move_layer) << "the first change of " << area.Width() << " x " << area.Height();
    EXPECT_EQ(layer.Plan(area).move_layer, taken) << "the second change of " << area.Width() << " x " << area.Height();
  }
}

// Changes of random places and sizes, repeated, nested and overlapping.
TEST(ChangeLayer, RandomChangesShowEveryFrame) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), size(1, 120), pick(0, 3);
  PageModel page;
  Frames frames;
  WindowArea last{0, 0, 8, 8};
  for (int i = 0; i < 150; ++i) {
    WindowArea area;
    switch (pick(random)) {
      case 0: area = last; break;
      case 1:  // inside the last one
        area = {last.left + 1, last.top + 1, std::max(last.left + 2, last.right - 1),
                std::max(last.top + 2, last.bottom - 1)};
        break;
      default: {
        const int left = x(random), top = y(random);
        area = {left, top, std::min(kWidth, left + size(random)), std::min(kHeight, top + size(random))};
      }
    }
    page.Present(frames.Next(area), area);
    if (testing::Test::HasFatalFailure()) return;
    last = area;
  }
}

}  // namespace
}  // namespace platform::web
