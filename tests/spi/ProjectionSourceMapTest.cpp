/*
 * Maps two elements of a parsed tree to ranges and checks that their exact paths resolve, while
 * parents, children and other spellings do not.
 */
#include "spi/ProjectionSourceMap.h"

#include <gtest/gtest.h>

#include "json/Readers.h"
#include "support/Printers.h"

namespace vostrela::spi {
namespace {

TEST(ProjectionSourceMap, ResolvesExactlyThePathsOfItsEntries) {
  const json::Tree tree = json::read_json(R"({"a": [{}, {"b": 1}, {"b": 1}]})");
  const auto elements = tree.root()["a"].elements();
  // The two elements are equal and listed in reverse, so neither value nor position can tell them
  // apart.
  const ProjectionSourceMap map(tree, {{elements[2], {2, 1, 2, 1}}, {elements[1], {1, 1, 1, 1}}});

  EXPECT_EQ(map.resolve("$.a[1]"), (SourceRange{1, 1, 1, 1}));
  EXPECT_EQ(map.resolve("$.a[2]"), (SourceRange{2, 1, 2, 1}));
  // The last index is 2^64 + 1, which would wrap to 1 in 64 bits and hit an entry.
  for (const char* path : {"", "$", "$.a", "$.a[0]", "$.a[3]", "$.a[1].b", "$.a[1].", "$.A[1]",
                           "$.a[01]", "$.a[+1]", "$.a[1 ]", "$.a[]", "$.a[", "$.a[1", "$.a[1]]",
                           "$.a.1", "$a[1]", ".a[1]", "$.a[18446744073709551617]"}) {
    EXPECT_EQ(map.resolve(path), std::nullopt) << path;
  }
}

}  // namespace
}  // namespace vostrela::spi
