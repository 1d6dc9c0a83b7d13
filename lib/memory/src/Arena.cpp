/*
 * Supplies blocks, budgeting and resizing to the inline allocators, which move low_ up and high_
 * down within one current block. A block's size is charged to the budget before it is allocated.
 * Resizable pieces keep their capacity in the word before them, so a later call knows how much to
 * copy.
 */
#include "memory/Arena.h"

#include <algorithm>
#include <cstring>

#include "memory/Pages.h"

namespace memory {

void* Arena::allocateZeroed(std::size_t count, std::size_t size) {
  std::size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) throw BudgetError();
  return std::memset(allocateResizable(total), 0, total);
}

void* Arena::reallocate(void* piece, std::size_t size) {
  if (piece == nullptr) return allocateResizable(size);
  std::size_t& capacity = capacityOf(piece);
  if (size <= capacity) return piece;
  const bool is_newest = static_cast<char*>(piece) + capacity == low_;
  // The extra kAlignment covers rounding up: growing from 16 bytes to 20 moves low_ by 8, not 4.
  if (is_newest && size - capacity + kAlignment <= available()) {
    low_ += aligned(size) - capacity;
    capacity = aligned(size);
    return piece;
  }
  return std::memcpy(allocateResizable(size), piece, capacity);
}

void* Arena::allocateResizable(std::size_t size) {
  if (size > kLargestRequest) throw BudgetError();
  return new (allocate(sizeof size + size)) std::size_t(aligned(size)) + 1;
}

bool Arena::grow(std::size_t size) {
  blockSize_ = std::min(blockSize_ * 4, kHugePageSize);
  // The first call raises the block size to 4096, so a request over 512 bytes gets its own block
  // and the current one stays in use.
  if (size > blockSize_ / 8) return false;
  low_ = addBlock(blockSize_);
  high_ = low_ + blockSize_;
  return true;
}

char* Arena::addBlock(std::size_t size) {
  if (size > budget_) throw BudgetError();
  budget_ -= size;
  void* block = nullptr;
  // Huge-page alignment lets prefault use such a block from its first byte.
  if (::posix_memalign(&block, size < kHugePageSize ? kAlignment : kHugePageSize, size) != 0) {
    throw std::bad_alloc();
  }
  blocks_.push_back(std::unique_ptr<void, Free>(block));
  prefault(block, size);
  return static_cast<char*>(block);
}

}  // namespace memory
