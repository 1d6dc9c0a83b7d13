#pragma once

#include <array>
#include <cstddef>

#include "memory/Arena.h"

namespace memory {

/// An arena for the calloc, realloc and free of a C library that frees much of what it takes.
/// Freed pieces serve later small requests; the rest is released all at once.
class RecyclingArena {
 public:
  explicit RecyclingArena(std::size_t budget) : arena_(budget) {}

  void* allocateZeroed(std::size_t count, std::size_t size);
  void* reallocate(void* piece, std::size_t size);
  void release(void* piece);

 private:
  static constexpr std::size_t kWord = sizeof(std::size_t);
  static constexpr std::size_t kLargestReuse = 112;

  /// A free piece holds the link to the next one of its list.
  struct FreePiece {
    FreePiece* next;
  };

  void* reuse(std::size_t size);
  void* cutFromLarge(std::size_t capacity);

  Arena arena_;
  // By capacity in words. The pieces that are large enough to be cut in two share one list.
  std::array<FreePiece*, kLargestReuse / kWord + 2> small_{};
  FreePiece* large_ = nullptr;
};

}  // namespace memory
