// Open addressing over numbered keys; the index doubles before it is two thirds full.
#include "state_table.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace levels {
namespace {

// A power of two, as the slot mask and the shift of the hash require. With 64 slots the index
// first doubles once it holds 42 keys.
constexpr std::size_t kFewestSlots = 64;

// The index doubles when a key would make it more than two thirds full: at this many keys.
std::size_t GrowAt(std::size_t slots) { return slots * 2 / 3; }

}  // namespace

// The number's bits are the fewest that hold most_keys with a value to spare for kEmpty.
StateTable::StateTable(std::size_t words_per_key, std::size_t expected, std::size_t most_keys)
    : words_(words_per_key),
      id_mask_(static_cast<std::uint32_t>((std::uint64_t{1} << std::min<int>(32, std::bit_width(most_keys))) - 1)),
      tag_mask_(~id_mask_),
      keys_(words_per_key),
      slots_(std::bit_ceil(std::max(kFewestSlots, expected * 3 / 2 + 1)), kEmpty),
      mask_(slots_.size() - 1),
      shift_(64 - std::countr_zero(slots_.size())),
      grow_at_(GrowAt(slots_.size())),
      peak_(BytesHeld()) {}

// For a key of one word this equals Mix of that word, so Grow puts keys back where InsertWord will
// look for them.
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

// Rebuilds the index from the stored keys; their numbers stay as they were.
void StateTable::Grow() {
  std::vector<std::uint32_t> slots(slots_.size() * 2, kEmpty);
  peak_ = std::max(peak_, BytesHeld() + slots.capacity() * sizeof(slots[0]));
  const std::size_t mask = slots.size() - 1;
  // One bit more of the hash now picks the slot: 58 becomes 57 when 64 slots become 128. Slot
  // reads shift_, so this must come before the loop.
  --shift_;
  for (std::uint32_t id = 0; id < count_; ++id) {
    const std::uint64_t hash = Hash(Key(id));
    std::size_t slot = Slot(hash);
    while (slots[slot] != kEmpty) slot = (slot + 1) & mask;
    // The held keys all differ, so the first free slot will do and no comparison is needed.
    slots[slot] = Tag(hash) | id;
  }
  slots_ = std::move(slots);
  mask_ = mask;
  grow_at_ = GrowAt(slots_.size());
}

std::uint32_t StateTable::InsertWords(const std::uint64_t* key, bool& inserted) {
  // Growing comes before the slot is worked out, since it moves every entry. It also keeps free
  // slots in the index, without which the probe for a new key would not end.
  if (count_ >= grow_at_) Grow();
  const std::size_t mask = mask_;
  const std::uint64_t hash = Hash(key);
  const std::uint32_t tag = Tag(hash);
  std::size_t slot = Slot(hash);
  for (std::uint32_t held; (held = slots_[slot]) != kEmpty; slot = (slot + 1) & mask) {
    if ((held & ~id_mask_) == tag && Equal(held & id_mask_, key)) {
      inserted = false;
      return held & id_mask_;
    }
  }
  return Added(slot, tag, key, inserted);
}

std::uint32_t StateTable::Added(std::size_t slot, std::uint32_t tag, const std::uint64_t* key, bool& inserted) {
  // The number with all its bits set is never given out, as with a full tag it would read as
  // kEmpty. For 3,000,000 keys a number has 22 bits, so the limit is 4,194,303.
  if (count_ >= id_mask_) throw std::length_error("more keys than the state table was made for");
  const auto id = static_cast<std::uint32_t>(count_++);
  slots_[slot] = tag | id;
  if (words_ == 1) {
    *keys_.Append() = *key;
  } else {
    std::copy_n(key, words_, keys_.Append());
  }
  if (id % keys_.kPerPage == 0) peak_ = std::max(peak_, BytesHeld());  // a new page
  inserted = true;
  return id;
}

// Insert must not be called after this, as it would probe slots that are gone; Key still works.
void StateTable::DropIndex() {
  slots_.clear();
  slots_.shrink_to_fit();
}

std::size_t StateTable::BytesHeld() const { return keys_.BytesHeld() + slots_.capacity() * sizeof(slots_[0]); }

}  // namespace levels
