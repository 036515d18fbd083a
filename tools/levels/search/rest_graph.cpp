// The graph's records, and the depths told by where each depth's states begin.
#include "rest_graph.h"

#include <algorithm>

namespace levels {

std::int32_t RestGraph::Depth(std::uint32_t state) const {
  return static_cast<std::int32_t>(std::upper_bound(depth_starts_.begin(), depth_starts_.end(), state) -
                                   depth_starts_.begin()) -
         1;
}

}  // namespace levels
