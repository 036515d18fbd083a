// The solver's set of rest states: fixed-size keys of 64-bit words, numbered in the order
// they were first seen, held flat so that millions fit in little memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace levels {

class StateTable {
 public:
  // Every key has this many words.
  explicit StateTable(std::size_t words_per_key);

  // The number of the key: its old number when it was seen before, else a new number, one
  // past the last. inserted tells which.
  std::uint32_t Insert(std::span<const std::uint64_t> key, bool& inserted);

  // The key numbered id; the solver decodes the state it expands from it.
  std::span<const std::uint64_t> Key(std::uint32_t id) const {
    return {keys_.data() + static_cast<std::size_t>(id) * words_, words_};
  }
  // The memory the table holds now, keys and slots; for the solver's memory figure.
  std::size_t BytesHeld() const;

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  std::uint64_t Hash(std::span<const std::uint64_t> key) const;
  bool Equal(std::uint32_t id, std::span<const std::uint64_t> key) const;
  void Grow();

  std::size_t words_;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> slots_;  // open addressing, linear probing; kEmpty or a key's number
};

}  // namespace levels
