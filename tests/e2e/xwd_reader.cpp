// Reading xwd's dump: its big-endian header, then the pixels in the server's byte order.
#include "xwd_reader.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace e2e {
namespace {

// The dump's header: 25 unsigned 32-bit fields, most significant byte first, followed by
// the window's name up to header_size, then ncolors colour entries, then the pixels.
enum Field {
  // An enumerator's position is its field's index, which FieldAt multiplies by four to get the
  // byte offset, so inserting or reordering names changes what is read: kPixmapWidth is 4 and lies
  // at bytes 16 to 19.
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColorCount,
  // Set by hand because indices 20 to 24 have no names here; ReadXwd needs the full count to
  // demand 100 bytes before it reads a field.
  kFieldCount = 25,
};

constexpr std::uint32_t kDumpVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kMostSignificantFirst = 1;
constexpr std::size_t kFieldBytes = 4;
constexpr std::size_t kColorEntryBytes = 12;
constexpr int kBitsPerByte = 8;
constexpr std::uint32_t kPackedBits = 24;
constexpr std::uint32_t kPaddedBits = 32;
constexpr std::uint32_t kChannelMax = 0xFF;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("unreadable screenshot: " + what); }

std::uint32_t FieldAt(std::string_view dump, int field) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kFieldBytes; ++i) {
    // The cast matters where char is signed: a byte of 0xFF would otherwise widen to 0xFFFFFFFF
    // and overwrite the bytes already gathered.
    value = (value << kBitsPerByte) | static_cast<unsigned char>(dump[field * kFieldBytes + i]);
  }
  return value;
}

// Where one 8-bit colour channel sits in a pixel value.
struct ChannelMask {
  std::uint32_t mask;
  int shift;
  int Of(std::uint32_t value) const { return static_cast<int>((value & mask) >> shift); }
};

ChannelMask MaskAt(std::string_view dump, int field) {
  const std::uint32_t mask = FieldAt(dump, field);
  // The bit count comes first so that a zero mask fails before the shift, which would be by 32 and
  // undefined. The second test wants the eight bits side by side: 0xFF00 shifts to 0xFF, while
  // 0xF0F0 shifts to 0xF0F and fails.
  if (std::popcount(mask) != kBitsPerByte || (mask >> std::countr_zero(mask)) != kChannelMax) {
    Fail("a colour channel is not 8 bits wide");
  }
  return {mask, std::countr_zero(mask)};
}

}  // namespace

Image ReadXwd(std::string_view dump) {
  if (dump.size() < kFieldCount * kFieldBytes) Fail("shorter than its header");
  const std::uint32_t header_size = FieldAt(dump, kHeaderSize);
  if (FieldAt(dump, kFileVersion) != kDumpVersion) Fail("not an X11 window dump");
  if (FieldAt(dump, kPixmapFormat) != kZPixmap) Fail("not a ZPixmap dump");
  const std::uint32_t bits = FieldAt(dump, kBitsPerPixel);
  if (bits != kPackedBits && bits != kPaddedBits) Fail(std::to_string(bits) + " bits a pixel");
  const std::size_t bytes_per_pixel = bits / kBitsPerByte;
  const bool msb_first = FieldAt(dump, kByteOrder) == kMostSignificantFirst;
  const ChannelMask red = MaskAt(dump, kRedMask);
  const ChannelMask green = MaskAt(dump, kGreenMask);
  const ChannelMask blue = MaskAt(dump, kBlueMask);

  Image image;
  image.width = static_cast<int>(FieldAt(dump, kPixmapWidth));
  image.height = static_cast<int>(FieldAt(dump, kPixmapHeight));
  const std::size_t line = FieldAt(dump, kBytesPerLine);
  // header_size already covers the window's name, so a header of 107 bytes with 256 colour entries
  // puts the first pixel at 107 + 3072 = 3179.
  const std::size_t start = header_size + std::size_t{FieldAt(dump, kColorCount)} * kColorEntryBytes;
  // A line may be longer than its pixels because of padding, which is why the loops step by line
  // and not by width.
  if (line < image.width * bytes_per_pixel || dump.size() < start + line * image.height) Fail("cut short");

  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = start + y * line + x * bytes_per_pixel;
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < bytes_per_pixel; ++i) {
        // The value is built from its most significant byte down, so a dump with the least
        // significant byte first is read backwards: the hex bytes 33 22 11 00 give 0x00112233.
        const std::size_t byte = msb_first ? i : bytes_per_pixel - 1 - i;
        value = (value << kBitsPerByte) | static_cast<unsigned char>(dump[at + byte]);
      }
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          platform::MakePixel(red.Of(value), green.Of(value), blue.Of(value));
    }
  }
  return image;
}

}  // namespace e2e
