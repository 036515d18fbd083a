// Open addressing over numbered keys; the index doubles before it is three quarters full.
#include "state_table.h"

#include <algorithm>

namespace levels {
namespace {

// Small, so that the generator's many small searches start small; it doubles quickly.
constexpr std::size_t kInitialSlots = 64;

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9ULL;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

}  // namespace

StateTable::StateTable(std::size_t words_per_key)
    : words_(words_per_key), keys_(words_per_key), slots_(kInitialSlots, kEmpty), peak_(BytesHeld()) {}

std::uint64_t StateTable::Hash(const std::uint64_t* key) const {
  std::uint64_t hash = Mix(key[0]);
  for (std::size_t i = 1; i < words_; ++i) hash = Mix(hash ^ key[i]);
  return hash;
}

bool StateTable::Equal(std::uint32_t id, const std::uint64_t* key) const {
  return std::equal(key, key + words_, keys_.At(id));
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

std::uint32_t StateTable::Insert(const std::uint64_t* key, bool& inserted) {
  if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = Hash(key) & mask;
  while (slots_[slot] != kEmpty) {
    if (Equal(slots_[slot], key)) {
      inserted = false;
      return slots_[slot];
    }
    slot = (slot + 1) & mask;
  }
  const auto id = static_cast<std::uint32_t>(count_++);
  slots_[slot] = id;
  std::copy_n(key, words_, keys_.Append());
  peak_ = std::max(peak_, BytesHeld());
  inserted = true;
  return id;
}

void StateTable::DropIndex() {
  slots_.clear();
  slots_.shrink_to_fit();
}

std::size_t StateTable::BytesHeld() const { return keys_.BytesHeld() + slots_.capacity() * sizeof(slots_[0]); }

}  // namespace levels
