/*
 * Tests an arena that reuses released pieces. A random run checks that live pieces are never
 * overwritten, and a second test checks by arithmetic that released memory is used again.
 */
#include "memory/RecyclingArena.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace memory {
namespace {

TEST(RecyclingArena, NeverHandsOutWhatIsStillInUse) {
  RecyclingArena arena(64 << 20);
  std::array<std::pair<char*, std::string>, 50> slots{};
  // The default seed makes the sequence the same in each run.
  std::minstd_rand random;
  for (int step = 0; step < 50'000; ++step) {
    auto& [piece, expected] = slots[random() % slots.size()];
    // Checking a slot before changing it reveals damage done by work on the other slots. The slots
    // start as null with size 0, so reallocate() and release() must accept null.
    ASSERT_EQ(std::string_view(piece, expected.size()), expected);
    const std::size_t size = random() % (step % 5 == 0 ? 600 : 140);
    if (step % 3 == 0) {
      piece = static_cast<char*>(arena.reallocate(piece, size));
      ASSERT_TRUE(expected.starts_with(std::string_view(piece, std::min(size, expected.size()))));
    } else {
      arena.release(piece);
      piece = static_cast<char*>(arena.allocateZeroed(1, size));
      // A recycled piece still holds old letters unless it is cleared again.
      ASSERT_EQ(std::string_view(piece, size), std::string(size, '\0'));
    }
    expected.assign(size, static_cast<char>('a' + step % 26));
    expected.copy(piece, size);
  }
}

TEST(RecyclingArena, FreedPiecesServeLaterRequests) {
  RecyclingArena arena(1 << 20);
  arena.release(arena.allocateZeroed(1, 900'000));
  // These 700,000 bytes fit the budget of 1,048,576 only if they reuse the 900,000 just released.
  for (int count = 0; count < 7000; ++count) arena.allocateZeroed(1, 100);
  // Together 4,000,000 bytes, so each piece must be reused after its release.
  for (int count = 0; count < 100'000; ++count) arena.release(arena.reallocate(nullptr, 40));
  EXPECT_THROW(arena.allocateZeroed(1, 900'000), BudgetError);
}

}  // namespace
}  // namespace memory
