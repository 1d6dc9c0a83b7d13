#include "memory/RecyclingArena.h"

#include <cstring>
#include <utility>

namespace memory {

void* RecyclingArena::allocateZeroed(std::size_t count, std::size_t size) {
  const bool is_small = count <= kLargestReuse && size <= kLargestReuse;
  void* piece = is_small ? reuse(count * size) : nullptr;
  if (piece == nullptr) return arena_.allocateZeroed(count, size);
  return std::memset(piece, 0, count * size);
}

void* RecyclingArena::reallocate(void* piece, std::size_t size) {
  if (piece == nullptr) {
    void* reused = reuse(size);
    return reused != nullptr ? reused : arena_.reallocate(nullptr, size);
  }
  void* resized = arena_.reallocate(piece, size);
  if (resized != piece) release(piece);
  return resized;
}

void RecyclingArena::release(void* piece) {
  const std::size_t words = piece != nullptr ? Arena::capacityOf(piece) / kWord : 0;
  if (words == 0) return;
  FreePiece*& list = words < small_.size() ? small_[words] : large_;
  list = new (piece) FreePiece{list};
}

void* RecyclingArena::reuse(std::size_t size) {
  if (size > kLargestReuse) return nullptr;
  const std::size_t words = (size + kWord - 1) / kWord;
  FreePiece*& list = small_[words];
  if (list != nullptr) return std::exchange(list, list->next);
  return large_ != nullptr ? cutFromLarge(words * kWord) : nullptr;
}

void* RecyclingArena::cutFromLarge(std::size_t capacity) {
  FreePiece* rest = std::exchange(large_, large_->next);
  const std::size_t rest_capacity = Arena::capacityOf(rest) -= kWord + capacity;
  void* piece = reinterpret_cast<char*>(rest) + rest_capacity + kWord;
  Arena::capacityOf(piece) = capacity;
  release(rest);
  return piece;
}

}  // namespace memory
