#pragma once

#include <cstddef>

namespace memory {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

/// Asks the system for the pages of a buffer that is about to be filled: all at once, and huge ones
/// where they fit. Faulting megabytes in page by page takes longer than parsing them.
void prefault(void* buffer, std::size_t size);

}  // namespace memory
