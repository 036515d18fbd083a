// PLACEHOLDER until the rasteriser lands.
#include "canvas.h"
namespace platform {
Canvas::Canvas() : pixels_(kWidth * kHeight, 0), color_(MakePixel(255, 255, 255)) {}
// Zero is black in the 0x00RRGGBB layout, so the fill blanks the whole frame; the drawing colour
// stays as it was set.
void Canvas::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }
void Canvas::FillRect(int, int, int, int) {}
void Canvas::Line(int, int, int, int, bool) {}
void Canvas::FillOval(int, int, int, int) {}
void Canvas::Text(std::string_view, int, int) {}
void Canvas::PutClipped(std::int64_t, std::int64_t) {}
}  // namespace platform
