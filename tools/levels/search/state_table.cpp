// Open addressing over numbered keys; the table doubles before it is half full.
#include "state_table.h"

namespace levels {
namespace {

constexpr std::size_t kInitialSlots = 1024;

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9ULL;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

}  // namespace

StateTable::StateTable(std::size_t words_per_key) : words_(words_per_key), slots_(kInitialSlots, kEmpty) {}

std::uint64_t StateTable::Hash(std::span<const std::uint64_t> key) const {
  std::uint64_t hash = 0;
  for (std::uint64_t word : key) hash = Mix(hash ^ word);
  return hash;
}

bool StateTable::Equal(std::uint32_t id, std::span<const std::uint64_t> key) const {
  const std::uint64_t* held = keys_.data() + static_cast<std::size_t>(id) * words_;
  for (std::size_t i = 0; i < words_; ++i) {
    if (held[i] != key[i]) return false;
  }
  return true;
}

void StateTable::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, kEmpty);
  const std::size_t mask = slots.size() - 1;
  for (std::uint32_t id = 0; id < count_; ++id) {
    std::size_t slot = Hash(Key(id)) & mask;
    while (slots[slot] != kEmpty) slot = (slot + 1) & mask;
    slots[slot] = id;
  }
  slots_ = std::move(slots);
}

std::uint32_t StateTable::Insert(std::span<const std::uint64_t> key, bool& inserted) {
  if ((count_ + 1) * 2 > slots_.size()) Grow();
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
  keys_.insert(keys_.end(), key.begin(), key.end());
  inserted = true;
  return id;
}

std::size_t StateTable::BytesHeld() const {
  return keys_.capacity() * sizeof(keys_[0]) + slots_.capacity() * sizeof(slots_[0]);
}

}  // namespace levels
