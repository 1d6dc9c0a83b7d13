/*
 * Checks comparison, equality, hashing, multiples and the search for duplicates on parsed JSON
 * values. Most cases are written as two values separated by a comma, which a helper parses as one
 * array and hands to the function under test.
 */
#include "json/Compare.h"

#include <gtest/gtest.h>

#include "json/Readers.h"
#include "support/Helpers.h"

namespace json {
namespace {

void expect_pairs(bool (*test)(Value, Value), bool expected,
                  std::initializer_list<std::string> pairs) {
  for (const std::string& pair : pairs) {
    const Tree tree = read_json('[' + pair + ']');
    EXPECT_EQ(test(tree.root().elements()[0], tree.root().elements()[1]), expected) << pair;
  }
}

TEST(Compare, OrdersNumbersExactly) {
  // Both directions are tested, so a comparison that is right one way only fails.
  const auto less = [](Value left, Value right) {
    return compare_numbers(left, right) < 0 && compare_numbers(right, left) > 0;
  };
  expect_pairs(
      less, true,
      {"1, 1.5", "9007199254740992.0, 9007199254740993", "99999999999999999999, 1e20",
       "-100000000000000000001, -100000000000000000000", support::repeat("9", 400) + ", 1e999"});
}

TEST(Compare, EquivalentValuesShareTheirHash) {
  const auto same = [](Value left, Value right) {
    return equivalent(left, right) && hash_of(left) == hash_of(right);
  };
  expect_pairs(same, true,
               {"0, -0.0", "1e20, 100000000000000000000", R"({"a":[1],"b":2}, {"b":2,"a":[1.0]})"});
  expect_pairs(equivalent, false, {"0, false", "[1], [1,1]", R"({"a":1}, {"b":1})"});
}

TEST(Compare, MultiplesAreDecimal) {
  expect_pairs(is_multiple_of, true,
               {"19.99, 0.01", "-4.5, 1.5", "0.0, 7", "1e308, 0.5", "12391239123, 1e-8",
                "300000000000000000003, 3"});
  expect_pairs(is_multiple_of, false, {"0.00751, 0.0001", "7, 2", "1, 0", "1e308, 0.123456789"});
}

TEST(Compare, FindsTheFirstDuplicate) {
  // The leading 0 and the final 0.0 are the only equal pair, so without the first value nothing is
  // found. Both a short and a very long array are searched.
  for (const int others : {1, 100'000}) {
    const Tree tree = read_json("[0, " + support::numbered(R"({"a":)", "},", others) + "0.0]");
    const auto values = tree.root().elements();
    EXPECT_EQ(find_duplicate(values), std::pair(std::size_t{0}, values.size() - 1));
    EXPECT_EQ(find_duplicate(values.subspan(1)), std::nullopt);
  }
}

}  // namespace
}  // namespace json
