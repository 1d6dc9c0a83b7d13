/*
 * Gets the arena's memory in blocks that grow fourfold up to one huge page.
 */
#include "Arena.h"

#include <algorithm>
#include <new>

#include "memory/Pages.h"

namespace json {

using memory::kHugePageSize;

bool Arena::grow(std::size_t size) {
  blockSize_ = std::min(blockSize_ * 4, kHugePageSize);
  // A request above an eighth of a block returns false here, before the current range is given up.
  if (size > blockSize_ / 8) return false;
  low_ = addBlock(blockSize_);
  high_ = low_ + blockSize_;
  return true;
}

char* Arena::addBlock(std::size_t size) {
  void* block = nullptr;
  if (::posix_memalign(&block, size < kHugePageSize ? kAlignment : kHugePageSize, size) != 0) {
    throw std::bad_alloc();
  }
  blocks_.push_back(std::unique_ptr<void, Free>(block));
  memory::prefault(block, size);
  return static_cast<char*>(block);
}

}  // namespace json
