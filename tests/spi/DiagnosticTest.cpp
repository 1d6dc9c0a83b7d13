/*
 * Checks how diagnostics are ordered and joined: sorting goes by severity, then path, and keeps
 * the order of equals, while appending does not sort at all.
 */
#include "spi/Diagnostic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/Printers.h"

namespace vostrela::spi {
namespace {

using enum Severity;

TEST(Diagnostic, SortsBySeverityThenPath) {
  // Paths compare as text in UTF-16 units: `[10]` precedes `[2]`, and U+1F600, which begins with
  // D83D, precedes U+FF21. A missing path follows the present ones.
  const Diagnostics sorted = {
      {ERROR, {}, {}, "$.a"},
      {ERROR, {}, {}, "$.a.c"},
      {ERROR, {}, {}, "$.items[10]"},
      {ERROR, {}, {}, "$.items[2]"},
      {ERROR, {}, {}, "$.\U0001F600"},
      {ERROR, {}, {}, "$.\uFF21"},
      {ERROR},
      {WARN, {}, {}, "$"},
      {INFO},
      {HINT, {}, {}, ""},
  };
  Diagnostics list(sorted.rbegin(), sorted.rend());
  sort_diagnostics(list);
  EXPECT_EQ(list, sorted);

  std::ranges::rotate(list, list.begin() + 4);
  sort_diagnostics(list);
  EXPECT_EQ(list, sorted);
}

TEST(Diagnostic, FindingsAtOnePlaceKeepTheirOrder) {
  Diagnostics produced;
  // Codes count down, so a sort that also looked at the code would reverse them.
  for (int number = 100; number > 0; --number) produced.push_back({WARN, std::to_string(number)});
  Diagnostics list = produced;
  list.push_back({ERROR});
  sort_diagnostics(list);
  produced.insert(produced.begin(), {ERROR});
  EXPECT_EQ(list, produced);
}

TEST(Diagnostic, AppendingKeepsTheOrderWhicheverListIsLonger) {
  Diagnostics list = {{HINT}};
  append_diagnostics(list, {{INFO}, {WARN}});
  append_diagnostics(list, {{ERROR}});
  EXPECT_EQ(list, (Diagnostics{{HINT}, {INFO}, {WARN}, {ERROR}}));
}

}  // namespace
}  // namespace vostrela::spi
