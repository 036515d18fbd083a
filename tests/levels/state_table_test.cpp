// The solver's sets of rest states: every key keeps the number it was first given, however
// the index grows and whatever hash bits its slots share, or the rows of layers widen.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "search/layered_states.h"
#include "search/state_table.h"

namespace {

// Keys spread as a search's are (cells in the high bits, paint in the low) and keys that
// differ in one bit only, of one word and of three, inserted twice round: the first round
// numbers them in order, the second finds each number again after the index has grown.
TEST(StateTable, EveryKeyKeepsItsFirstNumberAcrossGrowth) {
  constexpr std::uint32_t kKeys = 20'000;
  for (const std::size_t words : {std::size_t{1}, std::size_t{3}}) {
    levels::StateTable table(words, 16, 3'000'000);
    const auto key_of = [words](std::uint32_t i) {
      std::vector<std::uint64_t> key(words, 0);
      key[0] = (static_cast<std::uint64_t>(i % 977) << 43) | (i / 977);
      if (words > 1) key[words - 1] = std::uint64_t{1} << (i % 64);
      return key;
    };
    for (int round = 0; round < 2; ++round) {
      for (std::uint32_t i = 0; i < kKeys; ++i) {
        bool inserted = false;
        const std::vector<std::uint64_t> key = key_of(i);
        ASSERT_EQ(table.Insert(key.data(), inserted), i) << words << " words, round " << round;
        ASSERT_EQ(inserted, round == 0) << words << " words, key " << i;
        ASSERT_EQ(table.Key(i)[0], key[0]);
      }
    }
  }
}

// A table made for 2^32 keys has no bits to spare for the hash: every probe compares whole
// keys, down to their last word. Keys alike in their first word stay apart by their last.
TEST(StateTable, KeysOfSeveralWordsDifferInTheirLastWordAlone) {
  constexpr std::uint64_t kKeys = 1'000;
  levels::StateTable table(2, 16, std::size_t{1} << 32);
  for (int round = 0; round < 2; ++round) {
    for (std::uint64_t i = 0; i < kKeys; ++i) {
      const std::uint64_t key[2] = {42, i};
      bool inserted = false;
      ASSERT_EQ(table.Insert(key, inserted), i) << "round " << round;
      ASSERT_EQ(inserted, round == 0) << "key " << i;
    }
  }
}

// The slots hold a number in as few bits as the most keys need; one more key than fits is
// refused rather than numbered over the hash bits.
TEST(StateTable, RefusesMoreKeysThanItWasMadeFor) {
  levels::StateTable table(1, 4, 4);  // numbers 0 to 6 in three bits, 7 marks an empty slot
  bool inserted = false;
  for (std::uint64_t key = 0; key < 7; ++key) EXPECT_EQ(table.Insert(&key, inserted), key);
  const std::uint64_t one_more = 7;
  EXPECT_THROW(table.Insert(&one_more, inserted), std::length_error);
  const std::uint64_t known = 3;
  EXPECT_EQ(table.Insert(&known, inserted), 3u);
  EXPECT_FALSE(inserted);
}

}  // namespace

// The same keys by layers: found by their layer and rest cell as by their word, through
// rows that widen as the rest cells (977, numbered as first seen) outgrow them.
TEST(LayeredStates, EveryKeyKeepsItsFirstNumberAsTheRowsWiden) {
  constexpr std::uint32_t kKeys = 20'000;
  constexpr int kCellShift = 43;
  levels::LayeredStates states(1024, kCellShift, 3'000'000);
  const auto key_of = [](std::uint32_t i) { return (static_cast<std::uint64_t>(i % 977) << kCellShift) | (i / 977); };
  for (int round = 0; round < 2; ++round) {
    for (std::uint32_t i = 0; i < kKeys; ++i) {
      bool inserted = false;
      const std::uint64_t key = key_of(i);
      const std::uint32_t number = round == 0 ? states.Insert(&key, inserted)
                                              : states.Insert(states.Layer(key), states.Rest(i % 977), key, inserted);
      ASSERT_EQ(number, i) << "round " << round;
      ASSERT_EQ(inserted, round == 0) << "key " << i;
      ASSERT_EQ(*states.Key(i), key);
    }
  }
  EXPECT_FALSE(states.Sparse());  // every layer holds a state on every rest cell
}

// A state's layer is kept in 16 bits beside it, and found from its key past them.
TEST(LayeredStates, EveryStateKnowsItsLayerPastSixteenBits) {
  constexpr std::uint32_t kLayers = 70'000;
  levels::LayeredStates states(16, 43, 3'000'000);
  for (std::uint64_t layer = 0; layer < kLayers; ++layer) {
    bool inserted = false;
    ASSERT_EQ(states.Insert(&layer, inserted), layer);
  }
  for (const std::uint32_t id : {0u, 1u, 65'534u, 65'535u, 65'536u, kLayers - 1}) {
    EXPECT_EQ(states.LayerOf(id, *states.Key(id)), id);
  }
}

TEST(LayeredStates, RefusesMoreKeysThanItWasMadeFor) {
  levels::LayeredStates states(16, 43, 4);
  bool inserted = false;
  for (std::uint64_t key = 0; key < 4; ++key) EXPECT_EQ(states.Insert(&key, inserted), key);
  const std::uint64_t one_more = 4;
  EXPECT_THROW(states.Insert(&one_more, inserted), std::length_error);
}
