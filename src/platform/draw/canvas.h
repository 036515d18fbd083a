// The software framebuffer every backend presents: 800 x 600 pixels, drawing colour,
// clear colour and origin, and the rasteriser for the game's primitives. All pixel rules
// live here, so every backend shows the same picture and tests can check it headlessly.
// A frame is the record of its primitives; only what differs from the frame last
// rasterised is drawn again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// A pixel as 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel MakePixel(int r, int g, int b) {
  return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}

// A rectangle of window pixels, the columns [left, right) of the rows [top, bottom).
struct WindowArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return left >= right || top >= bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const WindowArea&) const = default;
};

// The smallest area holding both; an empty area adds nothing.
WindowArea Union(const WindowArea& one, const WindowArea& other);
// The whole window.
WindowArea WholeWindow();

class Canvas {
 public:
  static constexpr int kWidth = kWindowWidth;
  static constexpr int kHeight = kWindowHeight;
  // The most primitives and text bytes one frame's record holds: a screen of cells at the
  // usual sizes fits well within it. A frame beyond it (the smallest cell sizes on a large
  // board, or drawing that never clears) is drawn whole, straight onto the pixels.
  static constexpr std::size_t kMostPrimitives = std::size_t{1} << 14;
  static constexpr std::size_t kMostTextBytes = std::size_t{1} << 16;

  // Made with the runtime: all black, drawing in white, origin (0, 0).
  Canvas();

  // SetColor, SetDrawOrigin and Cls of the contract, called by the game's drawing code;
  // the origin is added to every primitive below but not to Clear, which starts a new
  // frame on a black window.
  void SetColor(int r, int g, int b) { color_ = MakePixel(r, g, b); }
  Pixel Color() const { return color_; }
  void SetOrigin(int x, int y) {
    origin_x_ = x;
    origin_y_ = y;
  }
  void Clear();

  // DrawRect, DrawLine, DrawOval and DrawString of the contract, called every frame by the
  // board, the player and the end screen; each adds to the frame's record. A rectangle
  // covers exactly w x h pixels; a line is one pixel wide and has its end pixel only when
  // last_pixel is set; an oval fills the ellipse inscribed in its box; text sets the glyph
  // pixels of the built-in font in 8 x 16 cells, skipping codes outside 32 to 127. Every
  // primitive clips before it loops, so coordinates far outside the window neither
  // overflow nor cost time.
  void FillRect(int x, int y, int w, int h);
  void Line(int x1, int y1, int x2, int y2, bool last_pixel);
  void FillOval(int x, int y, int w, int h);
  void Text(std::string_view text, int x, int y);

  // Rasterises the frame drawn so far where it differs from the frame rasterised before,
  // and returns the window area whose pixels may have changed since the last Finish.
  // Called by PresentedFrame::Take when a backend presents.
  WindowArea Finish();

  // The picture of the frame drawn so far, row by row, for the backends to present and
  // for tests and tools to read; reading it rasterises what is not yet.
  Pixel At(int x, int y) const {
    Rasterise();
    return pixels_[static_cast<std::size_t>(y) * kWidth + x];
  }
  const Pixel* Data() const {
    Rasterise();
    return pixels_.data();
  }

  // False once the frame outgrew its record and is drawn straight onto the pixels, until
  // the next Clear.
  bool RecordKept() const { return recording_; }

  // Draws the frame drawn so far on the other canvas from nothing: all of its pixels black,
  // then every primitive of this record over the whole window, as a canvas made new would
  // show the frame. Tests compare presented windows with it, reusing one canvas. A frame
  // that outgrew its record was drawn whole already; its picture is copied as it is.
  void DrawFromNothing(Canvas& onto) const;

 private:
  // One drawing call as the record keeps it: coordinates in the window, the colour, and
  // for a text where its characters lie in the record's text.
  enum class Kind : std::uint8_t { kRect, kLine, kOval, kText };
  struct Primitive {
    Kind kind;
    bool last_pixel;
    Pixel color;
    std::int64_t a, b, c, d;  // left, top, width, height; or both ends of a line
    std::uint32_t text_begin, text_size;
  };
  struct Record {
    std::vector<Primitive> primitives;
    std::string text;
    void Clear() {
      primitives.clear();
      text.clear();
    }
  };

  // Whether the two primitives draw the same pixels, each from its own record's text.
  static bool Same(const Primitive& one, const Record& ones, const Primitive& other, const Record& others);
  // The window area a primitive may touch.
  static WindowArea Bounds(const Primitive& primitive);
  // The area covering every primitive that differs between the two records.
  static WindowArea Difference(const Record& before, const Record& after);

  // Keeps the primitive in the record, or draws it at once when the frame outgrew it.
  void Add(Primitive primitive, std::string_view text = {});
  // Draws what is recorded over a black window, and from then on every call at once.
  void StopRecording();
  // Brings the pixels up to the record when it changed since the last rasterising.
  void Rasterise() const;
  // Clears the area and draws the whole record clipped to it.
  void Redraw(const WindowArea& area) const;

  // The rasteriser. Each primitive sets only pixels inside clip, and exactly those it sets
  // when drawn unclipped.
  void Draw(const Primitive& primitive, std::string_view text, const WindowArea& clip) const;
  void FillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Pixel color,
               const WindowArea& clip) const;
  void SlopedLine(const Primitive& line, const WindowArea& clip) const;
  void Oval(const Primitive& oval, const WindowArea& clip) const;
  void Glyphs(const Primitive& text_call, std::string_view text, const WindowArea& clip) const;

  Record record_;
  bool recording_ = true;
  Pixel color_;
  int origin_x_ = 0;
  int origin_y_ = 0;

  // The picture is kept up to the record lazily: reading it, or finishing the frame,
  // rasterises what changed. rasterised_ is the record the pixels show; when it is not
  // known (after a frame drawn straight onto them) the next frame is drawn whole.
  mutable std::vector<Pixel> pixels_;
  mutable Record rasterised_;
  mutable bool rasterised_known_ = true;
  mutable bool stale_ = false;
  mutable WindowArea changed_;
};

}  // namespace platform
