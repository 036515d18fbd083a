// The frame's record and the rasteriser: the drawing calls are recorded, and a frame is
// rasterised only inside the area where its record differs from the last one, as
// rectangles, lines, ovals and text in the built-in font in the 800 x 600 buffer. Every
// primitive first cuts its work down to its clip inside the window, in 64-bit
// arithmetic (128-bit where two coordinates multiply), so a board reaching far off-screen
// costs only its visible pixels and coordinates near the int limits cannot overflow.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "font8x16.h"

namespace platform {
namespace {

using Int = std::int64_t;
// Products of two coordinate spans: a span between two ints moved by the origin needs 34
// bits, so their product needs more than 64.
using Wide = __int128;
using WideUnsigned = unsigned __int128;

// Division rounding down and up, for a positive divisor.
Wide FloorDiv(Wide dividend, Wide divisor) {
  const Wide quotient = dividend / divisor;
  return (dividend % divisor != 0 && dividend < 0) ? quotient - 1 : quotient;
}
Wide CeilDiv(Wide dividend, Wide divisor) { return -FloorDiv(-dividend, divisor); }

// The largest s with s * s <= value; value stays below 2^62.
std::uint64_t FloorSqrt(std::uint64_t value) {
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

// The closed range of k for which start + direction * k lies in [0, size).
struct StepRange {
  Wide first;
  Wide last;
};
constexpr Pixel kStartColor = MakePixel(255, 255, 255);
constexpr Pixel kClearColor = MakePixel(0, 0, 0);

// The steps k for which start + direction * k lies in [low, high).
StepRange StepsInside(Int start, Int direction, Int low, Int high) {
  if (direction > 0) return {low - start, high - 1 - start};
  return {start - (high - 1), start - low};
}

bool Inside(const WindowArea& area, Int x, Int y) {
  return x >= area.left && y >= area.top && x < area.right && y < area.bottom;
}

bool Overlap(const WindowArea& one, const WindowArea& other) {
  return one.left < other.right && other.left < one.right && one.top < other.bottom && other.top < one.bottom;
}

// The part of a box of any size that lies in the window.
WindowArea InWindow(Int left, Int top, Int right, Int bottom) {
  return {static_cast<int>(std::clamp<Int>(left, 0, Canvas::kWidth)),
          static_cast<int>(std::clamp<Int>(top, 0, Canvas::kHeight)),
          static_cast<int>(std::clamp<Int>(right, 0, Canvas::kWidth)),
          static_cast<int>(std::clamp<Int>(bottom, 0, Canvas::kHeight))};
}

// Sets the glyph's pixels that fall inside clip; the rest of its cell stays.
void DrawGlyph(std::vector<Pixel>& pixels, Pixel color, const GlyphRows& rows, Int left, Int top,
               const WindowArea& clip) {
  const Int first_row = std::max<Int>(0, clip.top - top);
  const Int end_row = std::min<Int>(kGlyphHeight, clip.bottom - top);
  const Int first_column = std::max<Int>(0, clip.left - left);
  const Int end_column = std::min<Int>(kGlyphWidth, clip.right - left);
  for (Int row = first_row; row < end_row; ++row) {
    const unsigned bits = rows[row];
    const Int row_start = (top + row) * Canvas::kWidth + left;
    for (Int column = first_column; column < end_column; ++column) {
      if (bits & (1u << (kGlyphWidth - 1 - column))) pixels[row_start + column] = color;
    }
  }
}

}  // namespace

WindowArea Union(const WindowArea& one, const WindowArea& other) {
  if (one.Empty()) return other;
  if (other.Empty()) return one;
  return {std::min(one.left, other.left), std::min(one.top, other.top), std::max(one.right, other.right),
          std::max(one.bottom, other.bottom)};
}

WindowArea WholeWindow() { return {0, 0, Canvas::kWidth, Canvas::kHeight}; }

Canvas::Canvas() : color_(kStartColor), pixels_(kWidth * kHeight, kClearColor) {}

void Canvas::Clear() {
  record_.Clear();
  recording_ = true;
  stale_ = true;
}

// ---- The record ----

void Canvas::Add(Primitive primitive, std::string_view text) {
  if (recording_ && (record_.primitives.size() >= kMostPrimitives ||
                     record_.text.size() + text.size() > kMostTextBytes)) {
    StopRecording();
  }
  // A text's bounds follow from its size, so it is set before the text is kept or drawn at
  // once. A text longer than the size can hold reaches past the window at the largest size.
  primitive.text_size = static_cast<std::uint32_t>(
      std::min<std::size_t>(text.size(), std::numeric_limits<std::uint32_t>::max()));
  if (!recording_) {
    // Drawn at once; the area changed is most often the whole window already.
    Draw(primitive, text, WholeWindow());
    if (changed_ != WholeWindow()) changed_ = Union(changed_, Bounds(primitive));
    return;
  }
  primitive.text_begin = static_cast<std::uint32_t>(record_.text.size());
  record_.text.append(text);
  record_.primitives.push_back(primitive);
  stale_ = true;
}

// Black is all zero bytes, so the whole buffer clears in one memset, which also stays one
// checked call under AddressSanitizer instead of a check per pixel.
void Canvas::StopRecording() {
  static_assert(kClearColor == 0);
  std::memset(pixels_.data(), 0, pixels_.size() * sizeof(Pixel));
  for (const Primitive& primitive : record_.primitives) {
    Draw(primitive, std::string_view(record_.text).substr(primitive.text_begin, primitive.text_size), WholeWindow());
  }
  record_.Clear();
  recording_ = false;
  rasterised_.Clear();
  rasterised_known_ = false;
  stale_ = false;
  changed_ = WholeWindow();
}

bool Canvas::Same(const Primitive& one, const Record& ones, const Primitive& other, const Record& others) {
  if (one.kind != other.kind || one.last_pixel != other.last_pixel || one.color != other.color ||
      one.a != other.a || one.b != other.b || one.c != other.c || one.d != other.d ||
      one.text_size != other.text_size) {
    return false;
  }
  return std::string_view(ones.text).substr(one.text_begin, one.text_size) ==
         std::string_view(others.text).substr(other.text_begin, other.text_size);
}

WindowArea Canvas::Bounds(const Primitive& primitive) {
  switch (primitive.kind) {
    case Kind::kRect:
    case Kind::kOval:
      return InWindow(primitive.a, primitive.b, primitive.a + primitive.c, primitive.b + primitive.d);
    case Kind::kLine:
      return InWindow(std::min(primitive.a, primitive.c), std::min(primitive.b, primitive.d),
                      std::max(primitive.a, primitive.c) + 1, std::max(primitive.b, primitive.d) + 1);
    case Kind::kText:
      return InWindow(primitive.a, primitive.b, primitive.a + Int{kGlyphWidth} * primitive.text_size,
                      primitive.b + kGlyphHeight);
  }
  return {};
}

// The records are matched from both ends, and what lies between them pair by pair: a pixel
// outside every unmatched primitive's bounds is touched by the same primitives in the same
// order in both frames, so it keeps its colour. Matching from both ends keeps the area small
// when a cell in the middle of the board draws one primitive more or fewer than before.
WindowArea Canvas::Difference(const Record& before, const Record& after) {
  const std::vector<Primitive>& old_calls = before.primitives;
  const std::vector<Primitive>& new_calls = after.primitives;
  const std::size_t shorter = std::min(old_calls.size(), new_calls.size());
  std::size_t front = 0;
  while (front < shorter && Same(old_calls[front], before, new_calls[front], after)) ++front;
  std::size_t back = 0;
  while (back < shorter - front &&
         Same(old_calls[old_calls.size() - 1 - back], before, new_calls[new_calls.size() - 1 - back], after)) {
    ++back;
  }
  const std::size_t old_end = old_calls.size() - back;
  const std::size_t new_end = new_calls.size() - back;
  WindowArea area;
  for (std::size_t i = front; i < old_end || i < new_end; ++i) {
    const bool in_old = i < old_end;
    const bool in_new = i < new_end;
    if (in_old && in_new && Same(old_calls[i], before, new_calls[i], after)) continue;
    if (in_old) area = Union(area, Bounds(old_calls[i]));
    if (in_new) area = Union(area, Bounds(new_calls[i]));
  }
  return area;
}

// ---- Rasterising ----

void Canvas::Rasterise() const {
  if (!stale_) return;
  stale_ = false;
  const WindowArea area = rasterised_known_ ? Difference(rasterised_, record_) : WholeWindow();
  if (!area.Empty()) Redraw(area);
  changed_ = Union(changed_, area);
  rasterised_ = record_;
  rasterised_known_ = true;
}

void Canvas::Redraw(const WindowArea& area) const {
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill_n(&pixels_[static_cast<std::size_t>(y) * kWidth + area.left], area.Width(), kClearColor);
  }
  const std::string_view text(record_.text);
  for (const Primitive& primitive : record_.primitives) {
    if (Overlap(Bounds(primitive), area)) Draw(primitive, text.substr(primitive.text_begin, primitive.text_size), area);
  }
}

WindowArea Canvas::Finish() {
  Rasterise();
  const WindowArea area = changed_;
  changed_ = {};
  return area;
}

void Canvas::DrawFromNothing(Canvas& onto) const {
  onto.record_ = record_;
  onto.recording_ = recording_;
  onto.rasterised_.Clear();
  onto.stale_ = false;
  onto.changed_ = WholeWindow();
  if (!recording_) {
    onto.rasterised_known_ = false;
    std::copy(Data(), Data() + pixels_.size(), onto.pixels_.begin());
    return;
  }
  onto.rasterised_known_ = true;
  onto.Redraw(WholeWindow());
  onto.rasterised_ = record_;
}

// ---- The drawing calls: window coordinates into the record ----

void Canvas::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Add({Kind::kRect, false, color_, Int{x} + origin_x_, Int{y} + origin_y_, w, h, 0, 0});
}

void Canvas::Line(int x1, int y1, int x2, int y2, bool last_pixel) {
  if (!last_pixel && x1 == x2 && y1 == y2) return;  // a point without its end pixel is nothing
  Add({Kind::kLine, last_pixel, color_, Int{x1} + origin_x_, Int{y1} + origin_y_, Int{x2} + origin_x_,
       Int{y2} + origin_y_, 0, 0});
}

void Canvas::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Add({Kind::kOval, false, color_, Int{x} + origin_x_, Int{y} + origin_y_, w, h, 0, 0});
}

void Canvas::Text(std::string_view text, int x, int y) {
  const Int top = Int{y} + origin_y_;
  if (top >= kHeight || top + kGlyphHeight <= 0 || text.empty()) return;
  Add({Kind::kText, false, color_, Int{x} + origin_x_, top, 0, 0, 0, 0}, text);
}

// ---- The rasteriser ----

void Canvas::Draw(const Primitive& primitive, std::string_view text, const WindowArea& clip) const {
  switch (primitive.kind) {
    case Kind::kRect:
      FillBox(primitive.a, primitive.b, primitive.a + primitive.c, primitive.b + primitive.d, primitive.color, clip);
      return;
    case Kind::kOval: Oval(primitive, clip); return;
    case Kind::kText: Glyphs(primitive, text, clip); return;
    case Kind::kLine: break;
  }
  const Int from_x = primitive.a, from_y = primitive.b, to_x = primitive.c, to_y = primitive.d;
  if (from_x != to_x && from_y != to_y) {
    SlopedLine(primitive, clip);
    return;
  }
  // Horizontal, vertical or a single point: a box one pixel thick, less the end pixel
  // when that is left out.
  Int left = std::min(from_x, to_x);
  Int right = std::max(from_x, to_x) + 1;
  Int top = std::min(from_y, to_y);
  Int bottom = std::max(from_y, to_y) + 1;
  if (!primitive.last_pixel) {
    if (to_x > from_x) --right;
    if (to_x < from_x) ++left;
    if (to_y > from_y) --bottom;
    if (to_y < from_y) ++top;
  }
  FillBox(left, top, right, bottom, primitive.color, clip);
}

void Canvas::FillBox(Int left, Int top, Int right, Int bottom, Pixel color, const WindowArea& clip) const {
  left = std::max<Int>(left, clip.left);
  top = std::max<Int>(top, clip.top);
  right = std::min<Int>(right, clip.right);
  bottom = std::min<Int>(bottom, clip.bottom);
  if (left >= right || top >= bottom) return;
  for (Int y = top; y < bottom; ++y) std::fill_n(&pixels_[y * kWidth + left], right - left, color);
}

// A sloped line takes one pixel per step along its longer (major) axis. With n the major
// and a the minor length, at step i the minor coordinate has moved
//   offset(i) = floor((2 * i * a + n) / (2 * n)),
// the ideal line rounded to the nearest pixel, halves away from the start. offset(n) = a,
// so both ends are exact, and a = n gives the 45-degree diagonal. Because offset grows
// monotonically with i, the steps inside the window follow from the formula directly, and a
// clipped line keeps exactly the pixels it has when drawn whole.
void Canvas::SlopedLine(const Primitive& line, const WindowArea& clip) const {
  const Int x1 = line.a, y1 = line.b, x2 = line.c, y2 = line.d;
  const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const Int major_start = x_major ? x1 : y1;
  const Int minor_start = x_major ? y1 : x1;
  const Int major_delta = x_major ? x2 - x1 : y2 - y1;
  const Int minor_delta = x_major ? y2 - y1 : x2 - x1;
  const Int major_direction = major_delta > 0 ? 1 : -1;
  const Int minor_direction = minor_delta > 0 ? 1 : -1;
  const Int n = std::abs(major_delta);
  const Int a = std::abs(minor_delta);

  Wide first = 0;
  Wide last = line.last_pixel ? n : n - 1;
  // Most lines lie wholly inside the clip and need no clipping arithmetic at all.
  if (!Inside(clip, x1, y1) || !Inside(clip, x2, y2)) {
    const StepRange major_inside = x_major ? StepsInside(major_start, major_direction, clip.left, clip.right)
                                           : StepsInside(major_start, major_direction, clip.top, clip.bottom);
    const StepRange minor_inside = x_major ? StepsInside(minor_start, minor_direction, clip.top, clip.bottom)
                                           : StepsInside(minor_start, minor_direction, clip.left, clip.right);
    // offset(i) >= f  <=>  i >= (2f - 1) n / 2a,   offset(i) <= l  <=>  i < (2l + 1) n / 2a.
    first = std::max({first, major_inside.first, CeilDiv((2 * minor_inside.first - 1) * n, Wide{2} * a)});
    last = std::min({last, major_inside.last, CeilDiv((2 * minor_inside.last + 1) * n, Wide{2} * a) - 1});
    if (first > last) return;
  }

  // From the first visible step on, the rounding is carried along as Bresenham's error term.
  const Wide numerator = 2 * first * a + n;
  Int offset = first == 0 ? 0 : static_cast<Int>(numerator / (2 * n));
  Int error = first == 0 ? n : static_cast<Int>(numerator % (2 * n));
  for (Int step = static_cast<Int>(first); step <= static_cast<Int>(last); ++step) {
    const Int major = major_start + major_direction * step;
    const Int minor = minor_start + minor_direction * offset;
    const Int x = x_major ? major : minor;
    const Int y = x_major ? minor : major;
    pixels_[y * kWidth + x] = line.color;
    error += 2 * a;
    if (error >= 2 * n) {
      error -= 2 * n;
      ++offset;
    }
  }
}

// An oval covers the pixels whose centres lie inside the ellipse inscribed in its box: for
// column i and row j of the box, (2i+1-w)^2 h^2 + (2j+1-h)^2 w^2 <= w^2 h^2. The middle
// row(s) and column(s) are always covered as well, because in a very flat or very thin box
// the outermost pixel centres miss the ellipse; so every oval reaches all four sides of its
// box. For circles the rule adds nothing. Each visible row is one span, solved for directly.
void Canvas::Oval(const Primitive& oval, const WindowArea& clip) const {
  const Int left = oval.a;
  const Int top = oval.b;
  const Int w = oval.c;
  const Int h = oval.d;
  const Int first_row = std::max<Int>(0, clip.top - top);
  const Int last_row = std::min<Int>(h - 1, clip.bottom - 1 - top);
  const auto width_squared = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(w);
  const auto height_squared = static_cast<std::uint64_t>(h) * static_cast<std::uint64_t>(h);
  for (Int row = first_row; row <= last_row; ++row) {
    const auto row_distance = static_cast<std::uint64_t>(std::abs(2 * row + 1 - h));
    // The largest |2i+1-w| allowed in this row.
    std::uint64_t reach = w - 1;
    if (row_distance > 1) {
      const WideUnsigned room = WideUnsigned{width_squared} * (height_squared - row_distance * row_distance);
      reach = std::max<std::uint64_t>(1, FloorSqrt(static_cast<std::uint64_t>(room / height_squared)));
    }
    const Int first_column = (w - static_cast<Int>(reach)) >> 1;
    const Int last_column = (w - 1 + static_cast<Int>(reach)) >> 1;
    FillBox(left + first_column, top + row, left + last_column + 1, top + row + 1, oval.color, clip);
  }
}


void Canvas::Glyphs(const Primitive& text_call, std::string_view text, const WindowArea& clip) const {
  const Int top = text_call.b;
  Int pen = text_call.a;
  for (const char character : text) {
    if (pen >= clip.right) return;  // the pen only moves right
    const GlyphRows* glyph = FindGlyph(static_cast<unsigned char>(character));
    if (!glyph) continue;
    if (pen + kGlyphWidth > clip.left) DrawGlyph(pixels_, text_call.color, *glyph, pen, top, clip);
    pen += kGlyphWidth;
  }
}

}  // namespace platform
