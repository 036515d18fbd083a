// The graph's records, and the depths told by where each depth's states begin.
#include "rest_graph.h"

#include <algorithm>

namespace levels {

std::uint32_t RestGraph::Add(std::int32_t depth, std::uint32_t unpainted, std::uint8_t colour) {
  const auto state = static_cast<std::uint32_t>(nodes_.Size());
  Record& record = *nodes_.Append();
  record.next = {kRefused, kRefused, kRefused, kRefused};
  record.info = (unpainted << kColourBits) | colour;
  while (static_cast<std::int32_t>(depth_starts_.size()) <= depth) depth_starts_.push_back(state);
  return state;
}

std::int32_t RestGraph::Depth(std::uint32_t state) const {
  return static_cast<std::int32_t>(std::upper_bound(depth_starts_.begin(), depth_starts_.end(), state) -
                                   depth_starts_.begin()) -
         1;
}

}  // namespace levels
