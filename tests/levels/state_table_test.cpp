// The solver's set of rest states: every key keeps the number it was first given, however
// the index grows and whatever hash bits its slots share.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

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
