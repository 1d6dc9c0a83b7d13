#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace json {

/// The memory of one tree: handed out from growing blocks and released all at once.
class Arena {
 public:
  /// Aligned for values and members.
  void* allocate(std::size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (size > available() && !grow(size)) return addBlock(size);
    low_ += size;
    return low_ - size;
  }

  /// Taken from the other end of the block, so that texts need no padding.
  char* allocateText(std::size_t size) {
    if (size > available() && !grow(size)) return addBlock(size);
    return high_ -= size;
  }

  /// Keeps alive the text that values point into.
  void retain(std::shared_ptr<const std::string> source) { source_ = std::move(source); }

 private:
  static constexpr std::size_t kAlignment = alignof(void*);

  struct Free {
    void operator()(void* block) const { std::free(block); }
  };

  std::size_t available() const { return static_cast<std::size_t>(high_ - low_); }
  /// Starts a new block, unless `size` is large enough to deserve one of its own.
  bool grow(std::size_t size);
  char* addBlock(std::size_t size);

  std::shared_ptr<const std::string> source_;
  std::vector<std::unique_ptr<void, Free>> blocks_;
  std::size_t blockSize_ = 1024;
  char* low_ = nullptr;
  char* high_ = nullptr;
};

}  // namespace json
