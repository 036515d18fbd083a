// Open addressing over numbered keys; the index doubles before it is two thirds full.
#include "state_table.h"

#include <algorithm>
#include <bit>

namespace levels {
namespace {

constexpr std::size_t kFewestSlots = 64;

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9ULL;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

}  // namespace

StateTable::StateTable(std::size_t words_per_key, std::size_t expected)
    : words_(words_per_key),
      keys_(words_per_key),
      slots_(std::bit_ceil(std::max(kFewestSlots, expected * 3 / 2 + 1)), kEmpty),
      peak_(BytesHeld()) {}

std::uint64_t StateTable::Hash(const std::uint64_t* key) const {
  std::uint64_t hash = Mix(key[0]);
  for (std::size_t i = 1; i < words_; ++i) hash = Mix(hash ^ key[i]);
  return hash;
}

bool StateTable::Equal(std::uint32_t id, const std::uint64_t* key) const {
  const std::uint64_t* held = keys_.At(id);
  for (std::size_t i = 0; i < words_; ++i) {
    if (held[i] != key[i]) return false;
  }
  return true;
}

void StateTable::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, kEmpty);
  peak_ = std::max(peak_, BytesHeld() + slots.capacity() * sizeof(slots[0]));
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t id = 0; id < count_; ++id) {
    std::size_t slot = Hash(Key(id)) & mask;
    while (slots[slot] != kEmpty) slot = (slot + 1) & mask;
    slots[slot] = id;
  }
  slots_ = std::move(slots);
}

std::uint32_t StateTable::InsertWord(std::uint64_t key, bool& inserted) {
  if ((count_ + 1) * 3 > slots_.size() * 2) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = Mix(key) & mask;
  for (std::uint32_t id; (id = slots_[slot]) != kEmpty; slot = (slot + 1) & mask) {
    if (*keys_.At(id) == key) {
      inserted = false;
      return id;
    }
  }
  return Added(slot, &key, inserted);
}

std::uint32_t StateTable::InsertWords(const std::uint64_t* key, bool& inserted) {
  if ((count_ + 1) * 3 > slots_.size() * 2) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = Hash(key) & mask;
  for (std::uint32_t id; (id = slots_[slot]) != kEmpty; slot = (slot + 1) & mask) {
    if (Equal(id, key)) {
      inserted = false;
      return id;
    }
  }
  return Added(slot, key, inserted);
}

std::uint32_t StateTable::Added(std::size_t slot, const std::uint64_t* key, bool& inserted) {
  const auto id = static_cast<std::uint32_t>(count_++);
  slots_[slot] = id;
  std::copy_n(key, words_, keys_.Append());
  if (id % keys_.kPerPage == 0) peak_ = std::max(peak_, BytesHeld());  // a new page
  inserted = true;
  return id;
}

void StateTable::DropIndex() {
  slots_.clear();
  slots_.shrink_to_fit();
}

std::size_t StateTable::BytesHeld() const { return keys_.BytesHeld() + slots_.capacity() * sizeof(slots_[0]); }

}  // namespace levels
