/*
 * Checks that JSON pointers escape names and resolve back to the values they name.
 */
#include "json/Pointer.h"

#include <gtest/gtest.h>

#include "json/Readers.h"

namespace json {
namespace {

TEST(Pointer, EscapesNamesAndResolvesThem) {
  const Tree tree = read_json(R"({"a/~1": [5, {"": 6}]})");
  std::string pointer;
  append_to_pointer(pointer, "a/~1");
  EXPECT_EQ(pointer, "/a~1~01");
  EXPECT_EQ(resolve_pointer(tree.root(), ""), tree.root());
  EXPECT_EQ(resolve_pointer(tree.root(), pointer + "/0").asInteger(), 5);
  EXPECT_EQ(resolve_pointer(tree.root(), pointer + "/1/").asInteger(), 6);
  // An index past the end, a leading zero, "-", a name in an array, a step into a number and a
  // stray "~" all resolve to nothing.
  for (const char* rest : {"/2", "/01", "/-", "/", "/0/x", "~"}) {
    EXPECT_TRUE(resolve_pointer(tree.root(), pointer + rest).isMissing()) << rest;
  }
}

}  // namespace
}  // namespace json
