/*
 * Pins the results and exact messages of the built-in rule functions, most of them through tables
 * that pair options with values and one expected message. Options and values are read from YAML,
 * so quoting matters: '2' is a string and 2 a number. Many rows cover inputs that break several
 * conditions at once and so fix the order of the checks. Two tests bypass the tables to show that
 * a check that cannot be carried out throws instead of passing.
 */
#include <gtest/gtest.h>

#include "json/Readers.h"
#include "regex/Pattern.h"
#include "ruleset/FunctionRegistry.h"
#include "support/Helpers.h"

namespace vostrela::ruleset {
namespace {

/// The options and the value are YAML; an empty text is the missing value.
Messages evaluate(const std::string& function, const std::string& options,
                  const std::string& value) {
  const json::Tree option_tree = json::read_yaml(options);
  const json::Tree value_tree = json::read_yaml(value);
  return FunctionRegistry().get(function)->evaluate(value_tree.root(), option_tree.root());
}

struct Case {
  std::string options;
  std::vector<std::string> values;
  /// Empty for values that pass.
  std::string message{};
};

// Runs each value on its own and expects either no message at all or exactly the one given.
void expect_cases(const std::string& function, std::initializer_list<Case> cases) {
  for (const auto& [options, values, message] : cases) {
    for (const std::string& value : values) {
      EXPECT_EQ(evaluate(function, options, value),
                message.empty() ? Messages() : Messages{message})
          << function << " with " << options << " on " << value;
    }
  }
}

TEST(BuiltinFunctions, TruthyAndFalsy) {
  // The same two lists serve both functions with their roles swapped, so each value must pass
  // exactly one of them. A quoted 'false' is a string with content and hence truthy, while -0.0
  // counts as zero.
  const std::vector<std::string> falsy = {"", "~", "''", "0", "-0.0", "false", "[]", "{}"};
  const std::vector<std::string> truthy = {"' '", "'false'", "0.5", "true", "[0]", "{a: ~}"};
  expect_cases("truthy", {{"", truthy}, {"", falsy, "Value must be truthy"}});
  expect_cases("falsy", {{"", falsy}, {"", truthy, "Value must be falsy"}});
}

TEST(BuiltinFunctions, DefinedAndUndefined) {
  // Null is a value that is there; just the missing value is undefined.
  expect_cases("defined", {{"", {"~", "false"}}, {"", {""}, "Value must be defined"}});
  expect_cases("undefined", {{"", {""}}, {"", {"~", "false"}, "Value must not be defined"}});
}

TEST(BuiltinFunctions, Pattern) {
  // The match option is compiled and tried before notMatch. An invalid notMatch therefore shows up
  // with \"match: a\", which passes, but stays hidden behind \"match: x\", which has already
  // failed. A numeric option such as 123 is read as its text.
  expect_cases("pattern",
               {
                   {"", {"", "~", "5"}, "Value must be a string for pattern matching"},
                   {"", {"abc"}},
                   {"match: ''", {"abc", "''"}},
                   {"match: b", {"abc"}},
                   {"match: 123", {"a123"}},
                   {"match: [a, b]", {"' '"}},
                   {"{match: ^b, notMatch: a}", {"abc"}, "Value must match pattern: ^b"},
                   {"{match: ^a, notMatch: b}", {"abc"}, "Value must not match pattern: b"},
                   {"{match: (, notMatch: b}", {"abc"}, "Invalid regex pattern: ("},
                   {"{match: a, notMatch: +}", {"abc"}, "Invalid regex pattern: +"},
                   {"{match: x, notMatch: +}", {"abc"}, "Value must match pattern: x"},
               });
}

TEST(BuiltinFunctions, APatternThatIsGivenUpIsNeverAPass) {
  // Taking an abandoned search for \"no match\" would satisfy notMatch, so the error has to reach
  // the caller, and it must name the pattern.
  const std::string message = support::message_of<regex::LimitError>(
      [] { evaluate("pattern", "notMatch: (a+)+$", support::repeat("a", 60) + "!"); });
  EXPECT_TRUE(support::contains(message, "'(a+)+$'")) << message;
}

TEST(BuiltinFunctions, Enumeration) {
  // Scalars are compared by their text: 1 equals '2' no more than \"1.0\" equals \"1\", but true
  // equals 'true' and 2.50 equals 2.5. A list or map among the options is written out, as in \"[a,
  // null]\" or \"{b=[1], c=d}\", and matches a string of that form. A list as the checked value
  // reads as empty text, so [a] does not match [[a]].
  expect_cases("enumeration",
               {
                   {"", {"", "~"}, "Value must not be null"},
                   {"values: a", {"a"}, "Enumeration function requires a 'values' option"},
                   {"values: []", {"a"}, "Value is not in the allowed list"},
                   {"values: [1, 2, 'true', 2.50]", {"1", "'2'", "true", "2.5"}},
                   {"values: [1]", {"1.0"}, "Value \"1.0\" is not in the allowed list"},
                   {"values: [[a]]", {"[a]"}, "Value \"\" is not in the allowed list"},
                   {"values: [[a, ~], {b: [1], c: d}]", {"'[a, null]'", "'{b=[1], c=d}'"}},
               });
}

TEST(BuiltinFunctions, Length) {
  // Strings are measured in UTF-16 units, so 😀 counts 2 and éé also 2. The fraction of 2.9 is
  // dropped, 1.0e+30 is capped at 2147483647, and 18446744073709551619, which is 2^64 + 3, keeps
  // its low bits and gives 3. Strings count when they hold a 32-bit integer, as '+5' does; ' 3',
  // '+-1' and '2147483648' are ignored like false, or the value a of length 1 would fail. The
  // minimum is tested first.
  expect_cases("length",
               {
                   {"", {"", "~"}, "Value must not be null for length check"},
                   {"", {"7", "true"}, "Value must be a string, array, or object for length check"},
                   {"{min: 2, max: 2.9}", {"éé", "[a, b]", "{a: 1, b: 2}"}},
                   {"max: 1", {"😀"}, "Length 2 is greater than maximum 1"},
                   {"{min: '+5', max: 3}", {"abcd"}, "Length 4 is less than minimum 5"},
                   {"min: 1.0e+30", {"a"}, "Length 1 is less than minimum 2147483647"},
                   {"min: 18446744073709551619", {"a"}, "Length 1 is less than minimum 3"},
                   {"{min: ' 3', max: '+-1'}", {"a"}},
                   {"{min: '2147483648', max: false}", {"a"}},
               });
}

TEST(BuiltinFunctions, Schema) {
  expect_cases("schema",
               {
                   {"", {"", "~"}, "Value must not be null for schema validation"},
                   {"", {"1"}, "Schema function requires a 'schema' option"},
                   {"schema: [a]", {"1"}, "Schema function 'schema' option must be an object"},
                   {"schema: {}", {"1"}},
               });

  // A list under "items" is draft 7; the latest draft rejects it.
  const std::string options = "schema: {items: [{type: string}, {required: [name]}]}";
  // Each schema in the list applies to the item at its own position. A null name still satisfies
  // \"required\", which asks just for the member to be present.
  EXPECT_EQ(evaluate("schema", options, "[a, {name: ~}]"), Messages());
  // Both items fail, and each message starts with the path of its own item.
  const Messages messages = evaluate("schema", options, "[1, {}]");
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].starts_with("$[0]: ")) << messages[0];
  EXPECT_TRUE(messages[1].starts_with("$[1]: ")) << messages[1];
}

TEST(BuiltinFunctions, AMalformedSchemaFailsOnlyWhenAValueNeedsIt) {
  const json::Tree options = json::read_yaml("schema: {pattern: (}");
  // Binding accepts the malformed pattern, and the null check answers before the schema is needed.
  // The integer then forces compilation and throws, although a pattern would not apply to a
  // number.
  const RuleFunction::Check check = FunctionRegistry().get("schema")->bind(options.root());
  EXPECT_EQ(check({}), Violations{{"Value must not be null for schema validation"}});
  EXPECT_THROW(check(json::Value::integer(1)), errors::RuntimeError);
}

TEST(BuiltinFunctions, Alphabetical) {
  // Order is that of the written text in UTF-16 units: B comes before a, 10 before 2, and 😀 before
  // ～ because its first unit D83D is below FF5E. Equal neighbours are in order. With keyedBy, a
  // lone element passes without the field, since there is nothing to compare it with. A field that
  // is missing or not a string is reported ahead of wrong order, as [{k: b}, {k: a}, {k: 1}]
  // shows.
  expect_cases(
      "alphabetical",
      {
          {"", {"", "~"}, "Value must not be null for alphabetical check"},
          {"", {"text"}, "Value must be an array or object for alphabetical check"},
          {"", {"[]", "[B, a, a, ab]", "[1, 10, 2]", "[[1], {a: 1}]", "[😀, ～]", "{B: 1, a: 0}"}},
          {"", {"[a, B]", "[2, 10]", "[{a: 2}, {a: 1}]"}, "Values are not in alphabetical order"},
          {"keyedBy: k", {"{b: 1, a: 2}"}, "Object keys are not in alphabetical order"},
          {"keyedBy: k", {"[{}]", "[{z: 1, k: a}, {k: b}]"}},
          {"keyedBy: k", {"[{k: b}, {k: a}]"}, "Values are not in alphabetical order"},
          {"keyedBy: k", {"[{k: b}, {k: a}, {k: 1}]", "[a, b]"}, "Array element missing field 'k'"},
      });
}

TEST(BuiltinFunctions, Casing) {
  // The empty string passes even without a type, so it is settled before the options are read.
  expect_cases("casing",
               {
                   {"", {"", "5"}, "Value must be a string for casing check"},
                   {"", {"''"}},
                   {"", {"a"}, "Casing function requires a 'type' option"},
                   {"type: Camel", {"a"}, "Unknown casing type: Camel"},
                   {"type: kebab", {"my--name"}, "Value \"my--name\" does not match kebab casing"},
               });

  // Lists for each text exactly the types that accept it; an empty list means that none does. The
  // texts are put into double-quoted YAML, so \"a\\\\n\" ends in a real newline and \"a\\\\0b\"
  // holds a zero byte.
  const std::pair<std::string, std::vector<std::string>> types_by_text[] = {
      {"a1", {"camel", "kebab", "snake"}},
      {"A1", {"pascal", "cobol", "macro"}},
      {"myURL2", {"camel"}},
      {"MyName", {"pascal"}},
      {"my-2nd", {"kebab"}},
      {"my_name", {"snake"}},
      {"MY-NAME", {"cobol"}},
      {"MY_2", {"macro"}},
      {"My-name", {}},
      {"my-", {}},
      {"MY__A", {}},
      {"a-b_c", {}},
      {"_a", {}},
      {"1a", {}},
      {"aé", {}},
      {"a\\n", {}},
      {"a\\0b", {}},
  };
  for (const auto& [text, expected] : types_by_text) {
    std::vector<std::string> types;
    for (const std::string type : {"camel", "pascal", "kebab", "snake", "cobol", "macro"}) {
      if (evaluate("casing", "type: " + type, '"' + text + '"').empty()) types.push_back(type);
    }
    EXPECT_EQ(types, expected) << text;
  }
  // Ten million and one characters in valid kebab casing: a matcher that recursed for each part
  // would run out of stack.
  EXPECT_EQ(evaluate("casing", "type: kebab", support::repeat("a-", 5'000'000) + "a"), Messages());
}

TEST(BuiltinFunctions, Xor) {
  // A property that is null counts as absent and one that is false as present, so {a: ~, 200: 1}
  // has exactly one. The number 200 in the list finds the member named \"200\". Names are counted
  // as listed, repeats included: [a, a, b] finds 3 in an object with two members.
  expect_cases("xor", {
                          {"", {"", "[a]"}, "Value must be an object for xor check"},
                          {"properties: a", {"{}"}, "XOR function requires a 'properties' option"},
                          {"properties: [a, 200]", {"{a: false}", "{a: ~, 200: 1}"}},
                          {"properties: [a, b]",
                           {"{a: ~}"},
                           "Exactly one of [a, b] must be present, but none were found"},
                          {"properties: [a, a, b]",
                           {"{a: 1, b: 1}"},
                           "Exactly one of [a, a, b] must be present, but 3 were found"},
                      });
}

TEST(BuiltinFunctions, TypedEnum) {
  const std::string not_listed = "Value is not in the typed enum list";
  // The type option is required before values, and the value's own type is checked before the
  // list. Listed entries are then read in the terms of that type: as a string 5 equals '5', and as
  // integers 2.5 becomes 2 and 1.0e+30 is capped at 9223372036854775807. Strings are not converted
  // the other way, so '0' does not allow 0 and 'true' does not allow true.
  expect_cases(
      "typedEnum",
      {
          {"", {"", "~"}, "Value must not be null"},
          {"values: []", {"1"}, "TypedEnum function requires a 'type' option"},
          {"type: other", {"1"}, "TypedEnum function requires a 'values' option"},
          {"{type: other, values: [true]}",
           {"true"},
           "Value type does not match expected type: other"},
          {"{type: integer, values: [1]}",
           {"1.0"},
           "Value type does not match expected type: integer"},
          {"{type: string, values: [5]}", {"5"}, "Value type does not match expected type: string"},
          {"{type: string, values: [5]}", {"'5'"}},
          {"{type: integer, values: [1, 2.5, 1.0e+30]}", {"1", "2", "9223372036854775807"}},
          {"{type: integer, values: ['0', 1]}", {"0", "3"}, not_listed},
          {"{type: number, values: [1]}", {"1", "1.0"}},
          {"{type: number, values: ['0']}", {"0"}, not_listed},
          {"{type: boolean, values: ['true', false]}", {"false"}},
          {"{type: boolean, values: ['true', false]}", {"true"}, not_listed},
      });
}

}  // namespace
}  // namespace vostrela::ruleset
