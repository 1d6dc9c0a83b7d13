/*
 * Checks that strings are numbered from 0 in order of insertion and that clear() starts the
 * numbering afresh.
 */
#include "text/StringSet.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(StringSet, KeepsItsNumbersWhileItGrowsAndAfterReuse) {
  StringSet set;
  for (const std::size_t count : {1000, 3, 16, 17}) {
    set.clear();
    for (std::size_t number = 0; number < count; ++number) {
      const std::string name = std::to_string(number);
      ASSERT_EQ(set.find(name), std::nullopt);
      ASSERT_TRUE(set.insert(name).isNew);
      // Half the number is already in the set, so inserting it must return the old number.
      const auto again = set.insert(std::to_string(number / 2));
      ASSERT_FALSE(again.isNew);
      ASSERT_EQ(again.number, number / 2);
      ASSERT_EQ(set.find(name), number);
      ASSERT_EQ(set[number], name);
    }
  }
}

}  // namespace
}  // namespace text
