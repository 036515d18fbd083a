// The solver's set of rest states when every key is one word, found without hashing. A
// layer is a colour carried and a set of painted targets; the states of one layer differ
// only in the cell, and a quiet press stays in its layer. Layers are few and the cells a
// player comes to rest on fewer still, so a state's number is kept in a table of layers by
// rest cells, each numbered as first seen, and found by two indices.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "paged_array.h"
#include "state_table.h"

namespace levels {

class LayeredStates {
 public:
  // cells: the board's cells; a key holds its cell in the bits from cell_shift up and its
  // layer below them. most_keys: the most states it will ever number.
  LayeredStates(std::size_t cells, int cell_shift, std::size_t most_keys);

  // The number of a key's layer, numbered as first seen.
  std::uint32_t Layer(std::uint64_t key) {
    const std::uint64_t layer_key = key & ((std::uint64_t{1} << cell_shift_) - 1);
    bool inserted = false;
    const std::uint32_t layer = layers_->Insert(&layer_key, inserted);
    if (inserted) AddLayer();
    return layer;
  }
  // The number of a cell the player rests on, numbered as first seen.
  std::uint32_t Rest(std::size_t cell) {
    const std::uint32_t rest = rest_of_[cell];
    return rest != kNone ? rest : AddRest(cell);
  }
  // The number of the state on rest cell rest of layer layer, whose key is key: its old
  // number when it was seen before, else a new number, one past the last. inserted tells
  // which.
  std::uint32_t Insert(std::uint32_t layer, std::uint32_t rest, std::uint64_t key, bool& inserted) {
    std::uint32_t& slot = rows_.At(layer)[rest];
    if (slot != kNone) {
      inserted = false;
      return slot;
    }
    slot = Added(layer, key);
    inserted = true;
    return slot;
  }
  std::uint32_t Insert(const std::uint64_t* key, bool& inserted) {
    return Insert(Layer(*key), Rest(static_cast<std::size_t>(*key >> cell_shift_)), *key, inserted);
  }

  // The layer of state id, whose key is key: kept beside it while layers are numbered in 16
  // bits, found again from the key past them. Asked of every state the solver expands.
  std::uint32_t LayerOf(std::uint32_t id, std::uint64_t key) {
    const std::uint16_t layer = *layer_of_.At(id);
    return layer != kFarLayer ? layer : Layer(key);
  }

  // The key numbered id. Keys never move.
  const std::uint64_t* Key(std::uint32_t id) const { return keys_.At(id); }
  std::size_t Size() const { return count_; }

  // Whether the rows take more than a hashed index would, by far: layers of few states each
  // (many targets painted in many orders). The solver then goes on with a StateTable.
  bool Sparse() const { return rows_.BytesHeld() > kSparseBytesPerState * count_ + kSparseAllowance; }

  // Drops everything but the keys, as StateTable::DropIndex does; after it only Key is asked.
  void DropIndex();

  std::size_t BytesHeld() const;
  std::size_t PeakBytes() const { return peak_; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::uint16_t kFarLayer = 0xFFFF;
  static constexpr std::size_t kRowPageBits = 2;  // rows are wide: a few to a page
  static constexpr std::size_t kSparseBytesPerState = 16;
  static constexpr std::size_t kSparseAllowance = 64 * 1024;

  std::uint32_t Added(std::uint32_t layer, std::uint64_t key);
  void AddLayer();
  std::uint32_t AddRest(std::size_t cell);
  void NotePeak(std::size_t extra = 0);

  int cell_shift_;
  std::size_t most_keys_;
  std::size_t count_ = 0;
  PagedArray<std::uint64_t> keys_;
  PagedArray<std::uint16_t> layer_of_;  // per state, kFarLayer past the layers 16 bits number
  std::optional<StateTable> layers_;    // the layers' keys, numbered
  std::vector<std::uint32_t> rest_of_;  // per board cell: its rest number, or kNone
  std::uint32_t rests_ = 0;
  // Per layer, a row of state numbers by rest cell (kNone for none yet). The rows widen by a
  // quarter when the rest cells outgrow them: a little room to spare, as layers with few
  // states are common, and few widenings.
  PagedArray<std::uint32_t, kRowPageBits> rows_;
  std::size_t peak_ = 0;
};

}  // namespace levels
