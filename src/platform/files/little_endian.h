// The integers of level files: 32 bits, least significant byte first. The file stream reads
// them, the level tool writes them, and the tests build their files with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr std::size_t kIntBytes = 4;

// The integer held by the kIntBytes bytes from bytes onward.
constexpr std::int32_t DecodeInt(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kIntBytes; ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  return static_cast<std::int32_t>(value);
}

// Appends the kIntBytes bytes of value.
inline void AppendInt(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < kIntBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

}  // namespace platform
