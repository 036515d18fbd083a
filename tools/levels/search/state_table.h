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
  // the index at a size that holds them; most_keys: the most it will ever number, which
  // leaves the index's words room for part of each key's hash beside its number.
  StateTable(std::size_t words_per_key, std::size_t expected, std::size_t most_keys);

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
  // A slot holds a key's number in its low bits and, above them, the same bits of the high
  // half of the key's hash: a probe reads a held key only when those agree. A number never
  // has all its bits set, so no slot in use reads kEmpty.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  // The common keys of one word, inline: the solver asks for one at every press.
  std::uint32_t InsertWord(std::uint64_t key, bool& inserted) {
    if (count_ >= grow_at_) Grow();
    const std::uint64_t hash = Mix(key);
    const std::uint32_t tag = Tag(hash);
    std::size_t slot = Slot(hash);
    for (std::uint32_t held; (held = slots_[slot]) != kEmpty; slot = (slot + 1) & mask_) {
      if ((held & tag_mask_) == tag && *keys_.At(held & id_mask_) == key) {
        inserted = false;
        return held & id_mask_;
      }
    }
    return Added(slot, tag, &key, inserted);
  }

  // One multiplication: its top bits, which every bit of the key reaches, choose the slot,
  // and the bits below them give the tag.
  static std::uint64_t Mix(std::uint64_t value) { return value * 0x9E3779B97F4A7C15ULL; }
  std::size_t Slot(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
  std::uint32_t Tag(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 22) & tag_mask_; }

  std::uint32_t InsertWords(const std::uint64_t* key, bool& inserted);
  std::uint32_t Added(std::size_t slot, std::uint32_t tag, const std::uint64_t* key, bool& inserted);
  std::uint64_t Hash(const std::uint64_t* key) const;
  bool Equal(std::uint32_t id, const std::uint64_t* key) const;
  void Grow();

  std::size_t words_;
  std::uint32_t id_mask_;  // the bits of a slot that hold the key's number
  std::uint32_t tag_mask_;  // the others, which hold part of the key's hash
  std::size_t count_ = 0;
  PagedArray<std::uint64_t> keys_;
  std::vector<std::uint32_t> slots_;  // open addressing, linear probing; kEmpty or a tagged number
  std::size_t mask_ = 0;              // slots_.size() - 1
  int shift_ = 0;                     // 64 less the bits of a slot's number
  std::size_t grow_at_ = 0;  // the count of keys past which the index is two thirds full
  std::size_t peak_ = 0;
};

}  // namespace levels
