/*
 * Parses JSON and checks both writers: compact output repeats the input, while pretty output
 * breaks lines for object members but not for array elements.
 */
#include "json/Writer.h"

#include <gtest/gtest.h>

#include "json/Readers.h"

namespace json {
namespace {

TEST(Writer, ArraysAddNoLinesAndNoIndentation) {
  const std::string compact = R"([{"a":[1,[],[{"b":{}}]],"c":{"d":null}},true])";
  const Tree tree = read_json(compact);
  EXPECT_EQ(write_compact(tree.root()), compact);
  EXPECT_EQ(write_pretty(tree.root()), R"([ {
  "a" : [ 1, [ ], [ {
    "b" : { }
  } ] ],
  "c" : {
    "d" : null
  }
}, true ])");
}

TEST(Writer, EscapesOnlyWhatJsonRequires) {
  const Tree tree = read_json(R"("\"\\\/\b\t\n\f\r\u0000\u000b\u001f\u007f\u00e9")");
  // Raw strings take no escapes, so an ordinary literal supplies the \x7F byte.
  EXPECT_EQ(write_compact(tree.root()), R"("\"\\/\b\t\n\f\r\u0000\u000B\u001F)"
                                        "\x7Fé\"");
}

}  // namespace
}  // namespace json
