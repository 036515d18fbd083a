// The rasteriser: rectangles, lines, ovals and text in the built-in font, drawn into the
// 800 x 600 buffer. Every primitive first cuts its work down to the window, in 64-bit
// arithmetic (128-bit where two coordinates multiply), so a board reaching far off-screen
// costs only its visible pixels and coordinates near the int limits cannot overflow.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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
bool InsideWindow(Int x, Int y) { return x >= 0 && y >= 0 && x < Canvas::kWidth && y < Canvas::kHeight; }

StepRange StepsInside(Int start, Int direction, int size) {
  if (direction > 0) return {-start, size - 1 - start};
  return {start - (size - 1), start};
}

// Sets the glyph's pixels that fall inside the window; the rest of its cell stays.
void DrawGlyph(std::vector<Pixel>& pixels, Pixel color, const GlyphRows& rows, Int left,
               Int top) {
  const Int first_row = std::max<Int>(0, -top);
  const Int end_row = std::min<Int>(kGlyphHeight, Canvas::kHeight - top);
  const Int first_column = std::max<Int>(0, -left);
  const Int end_column = std::min<Int>(kGlyphWidth, Canvas::kWidth - left);
  for (Int row = first_row; row < end_row; ++row) {
    const unsigned bits = rows[row];
    const Int row_start = (top + row) * Canvas::kWidth + left;
    for (Int column = first_column; column < end_column; ++column) {
      if (bits & (1u << (kGlyphWidth - 1 - column))) pixels[row_start + column] = color;
    }
  }
}

// What a record of one frame may hold: a screen of cells at the usual sizes fits well within
// it. Frames beyond it (the smallest cell sizes, or a loop that never clears) are compared
// by their pixels instead, and the record does not grow without end.
constexpr std::size_t kMaxRecord = std::size_t{1} << 16;

// The first entry of each primitive in the record.
enum Primitive : std::int64_t { kRect, kLine, kOval, kText };

}  // namespace

Canvas::Canvas() : pixels_(kWidth * kHeight, kClearColor) {}

// Black is all zero bytes, so the whole buffer clears in one memset, which also stays one
// checked call under AddressSanitizer instead of a check per pixel.
void Canvas::Clear() {
  static_assert(kClearColor == 0);
  std::memset(pixels_.data(), 0, pixels_.size() * sizeof(Pixel));
  record_.clear();
  record_kept_ = true;
}

void Canvas::Note(std::initializer_list<std::int64_t> call, std::string_view text) {
  if (!record_kept_) return;
  if (record_.size() + call.size() + 1 + text.size() > kMaxRecord) {
    record_kept_ = false;
    record_.clear();
    return;
  }
  record_.insert(record_.end(), call);
  record_.push_back(color_);
  for (const char character : text) record_.push_back(static_cast<unsigned char>(character));
}

void Canvas::FillWindowBox(Int left, Int top, Int right, Int bottom) {
  left = std::max<Int>(left, 0);
  top = std::max<Int>(top, 0);
  right = std::min<Int>(right, kWidth);
  bottom = std::min<Int>(bottom, kHeight);
  if (left >= right || top >= bottom) return;
  for (Int y = top; y < bottom; ++y) std::fill_n(&pixels_[y * kWidth + left], right - left, color_);
}

void Canvas::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const Int left = Int{x} + origin_x_;
  const Int top = Int{y} + origin_y_;
  Note({kRect, left, top, w, h});
  FillWindowBox(left, top, left + w, top + h);
}

void Canvas::Line(int x1, int y1, int x2, int y2, bool last_pixel) {
  const Int from_x = Int{x1} + origin_x_;
  const Int from_y = Int{y1} + origin_y_;
  const Int to_x = Int{x2} + origin_x_;
  const Int to_y = Int{y2} + origin_y_;
  Note({kLine, from_x, from_y, to_x, to_y, last_pixel});
  if (from_x != to_x && from_y != to_y) {
    SlopedLine(from_x, from_y, to_x, to_y, last_pixel);
    return;
  }
  // Horizontal, vertical or a single point: a box one pixel thick, less the end pixel
  // when that is left out.
  Int left = std::min(from_x, to_x);
  Int right = std::max(from_x, to_x) + 1;
  Int top = std::min(from_y, to_y);
  Int bottom = std::max(from_y, to_y) + 1;
  if (!last_pixel) {
    if (to_x > from_x) --right;
    if (to_x < from_x) ++left;
    if (to_y > from_y) --bottom;
    if (to_y < from_y) ++top;
    if (to_x == from_x && to_y == from_y) return;
  }
  FillWindowBox(left, top, right, bottom);
}

// A sloped line takes one pixel per step along its longer (major) axis. With n the major
// and a the minor length, at step i the minor coordinate has moved
//   offset(i) = floor((2 * i * a + n) / (2 * n)),
// the ideal line rounded to the nearest pixel, halves away from the start. offset(n) = a,
// so both ends are exact, and a = n gives the 45-degree diagonal. Because offset grows
// monotonically with i, the steps inside the window follow from the formula directly, and a
// clipped line keeps exactly the pixels it has when drawn whole.
void Canvas::SlopedLine(Int x1, Int y1, Int x2, Int y2, bool last_pixel) {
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
  Wide last = last_pixel ? n : n - 1;
  // Most lines lie wholly inside the window and need no clipping arithmetic at all.
  if (!InsideWindow(x1, y1) || !InsideWindow(x2, y2)) {
    const StepRange major_inside = StepsInside(major_start, major_direction, x_major ? kWidth : kHeight);
    const StepRange minor_inside = StepsInside(minor_start, minor_direction, x_major ? kHeight : kWidth);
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
    pixels_[y * kWidth + x] = color_;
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
void Canvas::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const Int left = Int{x} + origin_x_;
  const Int top = Int{y} + origin_y_;
  Note({kOval, left, top, w, h});
  const Int first_row = std::max<Int>(0, -top);
  const Int last_row = std::min<Int>(h - 1, kHeight - 1 - top);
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
    FillWindowBox(left + first_column, top + row, left + last_column + 1, top + row + 1);
  }
}

void Canvas::Text(std::string_view text, int x, int y) {
  const Int top = Int{y} + origin_y_;
  if (top >= kHeight || top + kGlyphHeight <= 0) return;
  Int pen = Int{x} + origin_x_;
  Note({kText, pen, top, static_cast<Int>(text.size())}, text);
  for (const char character : text) {
    if (pen >= kWidth) return;  // the pen only moves right
    const GlyphRows* glyph = FindGlyph(static_cast<unsigned char>(character));
    if (!glyph) continue;
    if (pen + kGlyphWidth > 0) DrawGlyph(pixels_, color_, *glyph, pen, top);
    pen += kGlyphWidth;
  }
}

}  // namespace platform
