#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace memory {

/// An arena was asked for more than its budget.
class BudgetError : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "the memory budget is spent"; }
};

/// Memory that is handed out from growing blocks and released all at once. Every request throws
/// BudgetError when the blocks together would outgrow the budget.
class Arena {
 public:
  Arena() = default;
  explicit Arena(std::size_t budget) : budget_(budget) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  /// Aligned for pointers, 64-bit integers and doubles.
  void* allocate(std::size_t size) {
    if (size > kLargestRequest) throw BudgetError();
    size = aligned(size);
    if (size > available() && !grow(size)) return addBlock(size);
    low_ += size;
    return low_ - size;
  }

  /// Taken from the other end of the block, so that texts need no padding.
  char* allocateText(std::size_t size) {
    if (size > available() && !grow(size)) return addBlock(size);
    return high_ -= size;
  }

  /// For the allocator hooks of C libraries: calloc and realloc, next to which free does nothing.
  /// `piece` is null or comes from one of these two.
  void* allocateZeroed(std::size_t count, std::size_t size);
  void* reallocate(void* piece, std::size_t size);

 private:
  friend class RecyclingArena;

  static constexpr std::size_t kAlignment = alignof(void*);
  static constexpr std::size_t kLargestRequest = std::numeric_limits<std::size_t>::max() / 2;

  struct Free {
    void operator()(void* block) const { std::free(block); }
  };

  static std::size_t aligned(std::size_t size) {
    return (size + kAlignment - 1) & ~(kAlignment - 1);
  }
  /// A resizable piece follows the word that holds its capacity.
  static std::size_t& capacityOf(void* piece) { return static_cast<std::size_t*>(piece)[-1]; }
  std::size_t available() const { return static_cast<std::size_t>(high_ - low_); }
  /// Starts a new block, unless `size` is large enough to deserve one of its own.
  bool grow(std::size_t size);
  char* addBlock(std::size_t size);
  void* allocateResizable(std::size_t size);

  std::vector<std::unique_ptr<void, Free>> blocks_;
  std::size_t budget_ = kLargestRequest;
  std::size_t blockSize_ = 1024;
  char* low_ = nullptr;
  char* high_ = nullptr;
};

}  // namespace memory
