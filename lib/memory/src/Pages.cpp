/*
 * Applies paging advice to the whole pages inside a buffer, and leaves buffers under 256 KiB
 * alone.
 */
#include "memory/Pages.h"

#include <sys/mman.h>

#include <memory>

namespace memory {
namespace {

void advise_whole_pages(void* buffer, std::size_t size, std::size_t page_size, int advice) {
  // std::align moves buffer up to a page boundary and takes the skipped bytes off size.
  if (std::align(page_size, page_size, buffer, size) == nullptr) return;
  ::madvise(buffer, size - size % page_size, advice);  // only a hint, so it may fail
}

}  // namespace

void prefault(void* buffer, std::size_t size) {
  constexpr std::size_t kPageSize = 4096;
  constexpr std::size_t kWorthACall = 64 * kPageSize;
  if (size < kWorthACall) return;
  // This comes first, as populating would otherwise fill the range with small pages.
  advise_whole_pages(buffer, size, kHugePageSize, MADV_HUGEPAGE);
  advise_whole_pages(buffer, size, kPageSize, MADV_POPULATE_WRITE);
}

}  // namespace memory
