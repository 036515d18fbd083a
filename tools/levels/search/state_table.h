// The solver's set of rest states: fixed-size keys of 64-bit words, numbered in the order
// they were first seen, held in pages so that millions fit in little memory; most levels'
// keys are one word.
#pragma once

#include <cstdint>
#include <vector>

#include "paged_array.h"

namespace levels {

class StateTable {
 public:
  // Every key has this many words; expected: about how many keys there will be, to start
  // the index at a size that holds them.
  StateTable(std::size_t words_per_key, std::size_t expected);

  // The number of the key: its old number when it was seen before, else a new number, one
  // past the last. inserted tells which.
  std::uint32_t Insert(const std::uint64_t* key, bool& inserted) {
    return words_ == 1 ? InsertWord(key[0], inserted) : InsertWords(key, inserted);
  }

  // The key numbered id; the solver decodes the state it expands from it. Keys never move.
  const std::uint64_t* Key(std::uint32_t id) const { return keys_.At(id); }

  // Drops the index that finds a key's number; the keys stay. The solver calls it once its
  // search is over, before the measure reads the graph.
  void DropIndex();

  // The memory the table holds now, keys and index.
  std::size_t BytesHeld() const;
  // The most it held at once, counting the old index beside the new while it grew.
  std::size_t PeakBytes() const { return peak_; }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  std::uint32_t InsertWord(std::uint64_t key, bool& inserted);  // the common keys of one word
  std::uint32_t InsertWords(const std::uint64_t* key, bool& inserted);
  std::uint32_t Added(std::size_t slot, const std::uint64_t* key, bool& inserted);
  std::uint64_t Hash(const std::uint64_t* key) const;
  bool Equal(std::uint32_t id, const std::uint64_t* key) const;
  void Grow();

  std::size_t words_;
  std::size_t count_ = 0;
  PagedArray<std::uint64_t> keys_;
  std::vector<std::uint32_t> slots_;  // open addressing, linear probing; kEmpty or a key's number
  std::size_t peak_ = 0;
};

}  // namespace levels
