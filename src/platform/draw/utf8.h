// Text as the window systems hand it over, UTF-8, read one code point at a time.
#pragma once

#include <string_view>

namespace platform {

// Stands in for a byte sequence that is not UTF-8.
inline constexpr int kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at pos, which must lie inside text, and moves pos past
// it. Called by the backends for each typed character.
int NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace platform
