/*
 * Builds JSON values directly, through a Builder or from JSON text, and checks how they print, how
 * repeated member names merge, when two trees are equal and what survives a copy. Where a test
 * parses text, it also relies on read_json to give the tree it compares.
 */
#include "json/Value.h"

#include <gtest/gtest.h>

#include <vector>

#include "json/Builder.h"
#include "json/Readers.h"
#include "support/Helpers.h"

namespace json {
namespace {

TEST(Value, TextFormFollowsTheDecimalRule) {
  Builder builder;
  // Decimals from 0.001 up to, but not including, 1e7 print plainly and others in E notation, with
  // at least one digit after the point either way. Missing values, arrays and objects print as
  // empty text.
  const std::pair<Value, const char*> cases[] = {
      {Value::decimal(1), "1.0"},
      {Value::decimal(0.1 + 0.2), "0.30000000000000004"},
      {Value::decimal(0.001), "0.001"},
      {Value::decimal(9999999), "9999999.0"},
      {Value::decimal(1e7), "1.0E7"},
      {Value::decimal(-1.5e-4), "-1.5E-4"},
      {Value::decimal(1.7976931348623157e308), "1.7976931348623157E308"},
      {Value::decimal(0.0), "0.0"},
      {Value::decimal(-0.0), "-0.0"},
      {Value::integer(-7), "-7"},
      {Value::boolean(false), "false"},
      {Value::null(), "null"},
      {Value(), ""},
      {builder.array({Value::null()}), ""},
      {builder.object({{"a", Value::null()}}), ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.text(), text);
}

TEST(Value, ObjectsOfAnySizeKeepFirstPositionsAndLastValues) {
  for (const int count : {1, 6, 7, 12, 13, 100'000}) {
    std::vector<std::string> names;
    for (int number = count; number > 0; --number) names.push_back(std::to_string(number));
    std::vector<Member> members;
    for (const std::string& name : names) members.push_back({name, Value::null()});
    // This pass walks the names backwards, so taking last positions would reverse the object and
    // taking first values would leave nulls. With count 6, "6" must stay first and hold 0.
    for (int index = count - 1; index >= 0; --index) {
      members.push_back({names[index], Value::integer(index)});
    }
    Builder builder;
    const Value object = builder.object(members);

    ASSERT_EQ(object.size(), names.size());
    for (int index = 0; index < count; ++index) {
      ASSERT_EQ(object.members()[index].name, names[index]);
      ASSERT_EQ(object[names[index]], Value::integer(index));
    }
    EXPECT_TRUE(object["0"].isMissing());
  }
}

TEST(Value, EqualityIsDeepAndIgnoresMemberOrder) {
  const Tree tree = read_json(R"({"a": [1, "x"], "b": null})");
  EXPECT_EQ(tree, read_json(R"({"b": null, "a": [1, "x"]})"));
  // The integer 1 differs from the decimal 1.0, and a null member differs from an absent one.
  for (const char* other : {R"({"a": [1.0, "x"], "b": null})", R"({"a": [1, "y"], "b": null})",
                            R"({"a": [1, "x"], "c": null})", R"({"a": [1, "x"]})"}) {
    EXPECT_NE(tree, read_json(other)) << other;
  }
}

TEST(Value, ACopyOutlivesItsSourceAndKeepsTheNestingLimit) {
  const std::string text = R"({"name":["text",123456789012345678901,{"":null}],"b":1.5})";
  Tree source = read_json(text);
  const Tree copy = copy_tree(source.root());
  // Replacing the source shows that the copy does not lean on the old tree.
  source = read_json(support::nested("[", "]", kMaxNesting));
  EXPECT_EQ(copy, read_json(text));
  // The tree is exactly kMaxNesting deep: it copies with the default second argument but not with
  // 1.
  EXPECT_NO_THROW(Builder().copy(source.root()));
  EXPECT_THROW(Builder().copy(source.root(), 1), LimitError);
}

}  // namespace
}  // namespace json
