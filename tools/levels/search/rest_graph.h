// The rest states a search found and the presses between them, as the solver records them
// for the difficulty measure to read: twenty bytes a state, numbered in the order found.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "paged_array.h"

namespace levels {

class RestGraph {
 public:
  // Where a press leads when it does not come to rest on a state of the graph.
  static constexpr std::int32_t kRefused = -1;   // a wall or the edge is beside: the key is not taken
  static constexpr std::int32_t kEndless = -2;   // the player slides for ever
  static constexpr std::int32_t kFinishes = -3;  // the player enters the live exit

  using Next = std::array<std::int32_t, 4>;  // per move: a state or a code above
  // The cells a press from a state slides over, found again when asked: the measure wants
  // them only for the presses on shortest routes, so the graph keeps none.
  using PressCells = std::function<std::uint32_t(std::uint32_t state, std::size_t move)>;

  // Adds a state, its presses all refused until set. Breadth first: depth (the fewest
  // presses from the start) is never less than the last state's. The start is state 0.
  std::uint32_t Add(std::int32_t depth, std::uint32_t unpainted, std::uint8_t colour) {
    const auto state = static_cast<std::uint32_t>(nodes_.Size());
    Record& record = *nodes_.Append();
    record.next = {kRefused, kRefused, kRefused, kRefused};
    record.info = (unpainted << kColourBits) | colour;
    while (static_cast<std::int32_t>(depth_starts_.size()) <= depth) depth_starts_.push_back(state);
    return state;
  }
  void SetNext(std::uint32_t state, std::size_t move, std::int32_t next) { Node(state).next[move] = next; }
  // The four to set in place, as the solver plays a state's presses: a state's record never
  // moves, whatever is added after it.
  Next& NextToSet(std::uint32_t state) { return Node(state).next; }
  // Who answers Cells; without one every press slides over no cells.
  void SetPressCells(PressCells cells) { press_cells_ = std::move(cells); }

  std::size_t Size() const { return nodes_.Size(); }
  const Next& NextOf(std::uint32_t state) const { return Node(state).next; }
  std::uint32_t Unpainted(std::uint32_t state) const { return Node(state).info >> kColourBits; }  // targets not painted
  std::uint8_t Colour(std::uint32_t state) const {  // the colour carried
    return static_cast<std::uint8_t>(Node(state).info & ((1u << kColourBits) - 1));
  }
  std::int32_t Depth(std::uint32_t state) const;
  // Calls visit(state, NextOf(state)) for every state in order; quicker than NextOf one by one.
  template <typename Visit>
  void ForEachState(Visit visit) const {
    nodes_.ForEach([&visit](std::size_t state, const Record* record) { visit(static_cast<std::uint32_t>(state), record->next); });
  }
  // The first state found at depth, for walking the states of one depth; Size() past the last.
  std::uint32_t FirstAtDepth(std::int32_t depth) const {
    const auto at = static_cast<std::size_t>(depth);
    return at < depth_starts_.size() ? depth_starts_[at] : static_cast<std::uint32_t>(Size());
  }
  std::uint32_t Cells(std::uint32_t state, std::size_t move) const {
    return press_cells_ ? press_cells_(state, move) : 0;
  }

  std::size_t BytesHeld() const { return nodes_.BytesHeld() + depth_starts_.capacity() * sizeof(std::uint32_t); }

 private:
  static constexpr int kColourBits = 3;
  struct Record {
    Next next;
    std::uint32_t info;  // the colour carried in the low bits, the targets not painted above
  };
  Record& Node(std::uint32_t state) { return *nodes_.At(state); }
  const Record& Node(std::uint32_t state) const { return *nodes_.At(state); }

  PagedArray<Record, 7, 1> nodes_;
  std::vector<std::uint32_t> depth_starts_;  // per depth, the first state found at it
  PressCells press_cells_;
};

}  // namespace levels
