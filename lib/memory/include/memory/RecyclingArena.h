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
  static constexpr std::size_t kLargestReuse = 128;

  /// A free piece holds the link to the next one of its list.
  struct FreePiece {
    FreePiece* next;
  };

  /// Null when no free piece is large enough.
  void* reuse(std::size_t size);
  /// Takes the end of a free piece, whose start stays free.
  void* cutOff(void* whole, std::size_t capacity);

  Arena arena_;
  // By capacity in words; the last list has all that any request can be cut from.
  std::array<FreePiece*, kLargestReuse / kWord + 3> lists_{};
  unsigned filled_ = 0;  // a bit for each list that is not empty
};

}  // namespace memory
