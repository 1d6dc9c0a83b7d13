/*
 * Serves small requests from freed pieces, listed by capacity in words, and turns to the arena
 * when none fits. The capacity word that Arena puts before a piece tells release which list it
 * belongs to. A bit of filled_ must be set exactly while its list has a piece, because reuse
 * follows the list's head without a null check.
 */
#include "memory/RecyclingArena.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace memory {

void* RecyclingArena::allocateZeroed(std::size_t count, std::size_t size) {
  // Bounding both factors first keeps their product from overflowing.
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
  // A piece without capacity has no room for the link.
  if (words == 0) return;
  const std::size_t list = std::min(words, lists_.size() - 1);
  lists_[list] = new (piece) FreePiece{lists_[list]};
  filled_ |= 1u << list;
}

void* RecyclingArena::reuse(std::size_t size) {
  if (size == 0 || size > kLargestReuse) return nullptr;
  const std::size_t words = (size + kWord - 1) / kWord;
  if (filled_ >> words == 0) return nullptr;
  const std::size_t list = words + static_cast<std::size_t>(std::countr_zero(filled_ >> words));
  FreePiece* found = std::exchange(lists_[list], lists_[list]->next);
  if (lists_[list] == nullptr) filled_ &= ~(1u << list);
  // A cut costs one word for the new capacity and must leave one for the link: for 3 words, pieces
  // of 3 or 4 go whole, and one of 5 leaves 1.
  return list < words + 2 ? found : cutOff(found, words * kWord);
}

void* RecyclingArena::cutOff(void* whole, std::size_t capacity) {
  const std::size_t rest = Arena::capacityOf(whole) -= kWord + capacity;
  void* piece = static_cast<char*>(whole) + rest + kWord;
  Arena::capacityOf(piece) = capacity;
  // Only now, since the list is chosen by the reduced capacity.
  release(whole);
  return piece;
}

}  // namespace memory
