/*
 * Tests an arena allocator for two promises: pieces keep their content while they grow among other
 * allocations, and requests beyond the budget throw BudgetError.
 */
#include "memory/Arena.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace memory {
namespace {

TEST(Arena, KeepsTheContentOfPiecesThatGrowInPlaceOrMove) {
  Arena arena;
  std::array<char*, 2> pieces{};
  std::array<std::string, 2> expected;
  for (std::size_t step = 0; step < 300; ++step) {
    // The two pieces take turns of three steps, so a piece grows both repeatedly and after the
    // other one has grown.
    const std::size_t which = step / 3 % 2;
    const std::string added(step, static_cast<char>('a' + step % 26));
    const std::size_t size = expected[which].size();
    pieces[which] = static_cast<char*>(arena.reallocate(pieces[which], size + added.size()));
    added.copy(pieces[which] + size, added.size());
    expected[which] += added;
    // Filling another allocation at each step would damage a piece that overlaps it.
    std::memset(arena.allocateText(5), '!', 5);
  }
  EXPECT_EQ(std::string_view(pieces[0], expected[0].size()), expected[0]);
  EXPECT_EQ(std::string_view(pieces[1], expected[1].size()), expected[1]);
  EXPECT_EQ(std::string_view(static_cast<char*>(arena.allocateZeroed(7, 3)), 21),
            std::string(21, '\0'));
}

TEST(Arena, RefusesWhatExceedsItsBudget) {
  Arena arena(1 << 20);
  EXPECT_THROW(arena.allocate(2 << 20), BudgetError);
  // The product does not fit size_t: it wraps to SIZE_MAX - 3, and rounding that up could wrap to
  // 0.
  EXPECT_THROW(arena.allocateZeroed(SIZE_MAX / 2, 4), BudgetError);
  EXPECT_THROW(arena.reallocate(arena.allocateZeroed(1, 1), SIZE_MAX), BudgetError);
  const auto fill = [&] {
    // Small requests add up too: 2,000,000 bytes against a budget of 1,048,576.
    for (int count = 0; count < 20'000; ++count) arena.allocate(100);
  };
  EXPECT_THROW(fill(), BudgetError);
}

}  // namespace
}  // namespace memory
