// Raw deflate through zlib, which libpng brings into the tool anyway, and base64url.
#include "set_address.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace levels {
namespace {

// Raw deflate: negative window bits leave out zlib's header and checksum, as the browser's
// "deflate-raw" expects. 15 is the largest window, 9 the most memory and compression.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 9;

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The whole text goes through one deflate call with Z_FINISH, which works without a loop because
// the output buffer is sized for the worst case first.
std::string DeflateRaw(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start compressing the set");
  }
  // deflateBound needs the initialised stream, since the bound depends on the window and memory
  // settings chosen above.
  std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(text.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  const std::size_t length = stream.total_out;
  // The stream is ended before the status is looked at, so that zlib's memory is freed on the
  // throwing path too.
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("cannot compress the set");
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

}  // namespace

std::string Base64Url(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Where char is signed, a byte such as 0xFF would widen to a negative number and set the upper
  // bits of the group.
  const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    // The bytes of "Man" make 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // One byte left gives two characters and two give three: "M" becomes 0x4D0000, so 19 and 16,
    // "TQ".
    const unsigned group = (byte(i) << 16) | (left == 2 ? byte(i + 1) << 8 : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    if (left == 2) text += kAlphabet[(group >> 6) & 63];
  }
  return text;
}

std::string SetFragment(std::string_view set_text) { return Base64Url(DeflateRaw(set_text)); }

// The loop takes off a whole run of slashes, so a base ending in "//" still gets exactly one
// before page.
std::string SetAddress(std::string_view base, const char* page, const std::string& fragment) {
  while (base.ends_with('/')) base.remove_suffix(1);
  return std::string(base) + "/" + page + kSetFragment + fragment;
}

}  // namespace levels
