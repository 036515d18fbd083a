// A growing array in fixed pages: an element never moves once added, and the memory held
// is never more than one page past what is used, where a vector that doubles holds up to
// twice and, while it copies, three times. The search's per-state records live in these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace levels {

// kWidth: elements per entry when every array of the type has the same, so that finding
// one costs no multiplication; 0 when each array is given its own.
template <typename T, std::size_t kPageBits = 7, std::size_t kWidth = 0>
class PagedArray {
 public:
  static constexpr std::size_t kPerPage = std::size_t{1} << kPageBits;

  // width: elements per entry; an entry is width elements side by side, as a key of words.
  explicit PagedArray(std::size_t width = kWidth == 0 ? 1 : kWidth) : width_(kWidth == 0 ? width : kWidth) {}

  std::size_t Size() const { return size_; }
  // Elements per entry.
  std::size_t Width() const { return kWidth == 0 ? width_ : kWidth; }

  // Appends one entry of width elements, left for the caller to fill, and returns its first
  // element.
  T* Append() {
    if (size_ == pages_.size() * kPerPage) pages_.push_back(std::unique_ptr<T[]>(new T[kPerPage * width_]));
    return At(size_++);
  }

  T* At(std::size_t index) { return pages_[index >> kPageBits].get() + (index & (kPerPage - 1)) * Width(); }
  const T* At(std::size_t index) const { return pages_[index >> kPageBits].get() + (index & (kPerPage - 1)) * Width(); }

  // Calls visit(index, entry) for every entry in order, a page at a time.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t page = 0, index = 0; index < size_; ++page) {
      const T* entry = pages_[page].get();
      for (const std::size_t end = std::min(size_, index + kPerPage); index < end; ++index, entry += Width()) {
        visit(index, entry);
      }
    }
  }

  // Makes every entry width elements, the new ones fill, a page at a time so that no more
  // than one page is held twice. Only for arrays given their own width.
  void Widen(std::size_t width, const T& fill) {
    static_assert(kWidth == 0, "a fixed width cannot change");
    for (auto& page : pages_) {
      std::unique_ptr<T[]> wider(new T[kPerPage * width]);
      for (std::size_t entry = 0; entry < kPerPage; ++entry) {
        std::copy_n(page.get() + entry * width_, width_, wider.get() + entry * width);
        std::fill_n(wider.get() + entry * width + width_, width - width_, fill);
      }
      page = std::move(wider);
    }
    width_ = width;
  }

  std::size_t BytesHeld() const {
    return pages_.size() * kPerPage * width_ * sizeof(T) + pages_.capacity() * sizeof(pages_[0]);
  }

 private:
  std::size_t width_;
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace levels
