// Layers by rest cells: a row per layer, a little wider than the rest cells found so far.
#include "layered_states.h"

#include <algorithm>
#include <stdexcept>

namespace levels {
namespace {

constexpr std::size_t kFirstWidth = 16;  // rest cells a row holds before it first widens
constexpr std::size_t kLayersExpected = 64;

}  // namespace

LayeredStates::LayeredStates(std::size_t cells, int cell_shift, std::size_t most_keys)
    : cell_shift_(cell_shift),
      most_keys_(most_keys),
      layers_(std::in_place, 1, kLayersExpected, most_keys),  // never more layers than states
      rest_of_(cells, kNone),
      rows_(kFirstWidth) {
  NotePeak();
}

std::uint32_t LayeredStates::Added(std::uint32_t layer, std::uint64_t key) {
  if (count_ >= most_keys_ || count_ >= kNone) throw std::length_error("more keys than the state table was made for");
  const auto id = static_cast<std::uint32_t>(count_++);
  *keys_.Append() = key;
  *layer_of_.Append() = static_cast<std::uint16_t>(std::min<std::uint32_t>(layer, kFarLayer));
  if (id % keys_.kPerPage == 0) NotePeak();  // a new page
  return id;
}

void LayeredStates::AddLayer() {
  std::uint32_t* row = rows_.Append();
  std::fill_n(row, rows_.Width(), kNone);
  NotePeak();
}

std::uint32_t LayeredStates::AddRest(std::size_t cell) {
  const std::uint32_t rest = rests_++;
  rest_of_[cell] = rest;
  if (rests_ > rows_.Width()) {
    const std::size_t width = rows_.Width() + rows_.Width() / 4;
    NotePeak(rows_.kPerPage * width * sizeof(std::uint32_t));  // a page held twice while it widens
    rows_.Widen(width, kNone);
  }
  return rest;
}

void LayeredStates::DropIndex() {
  layer_of_ = PagedArray<std::uint16_t>();
  rows_ = PagedArray<std::uint32_t, kRowPageBits>(kFirstWidth);
  layers_.reset();
  rest_of_.clear();
  rest_of_.shrink_to_fit();
}

std::size_t LayeredStates::BytesHeld() const {
  return keys_.BytesHeld() + layer_of_.BytesHeld() + (layers_ ? layers_->BytesHeld() : 0) + rest_of_.capacity() * sizeof(std::uint32_t) +
         rows_.BytesHeld();
}

// extra: what is held beside for a moment, as the rows while they are laid out again.
void LayeredStates::NotePeak(std::size_t extra) {
  peak_ = std::max(peak_, BytesHeld() + extra + layers_->PeakBytes() - layers_->BytesHeld());
}

}  // namespace levels
