/*
 * Checks how JSON Schemas are read and applied: references, identifiers, drafts, patterns,
 * evaluated members and faults in the schema itself. Most tests pass a schema and an instance as
 * YAML to check and compare the lines it returns. A malformed schema instead surfaces as a
 * SchemaError, and a reference that cannot be resolved as a RuntimeError once evaluation gets to
 * it. Resolvers defined in the tests stand in for files and networks.
 */
#include "Checks.h"
#include "support/Helpers.h"

namespace jsonschema {
namespace {

using support::message_of;

// Expected wherever the instance 1 must arrive at {type: string} through a reference. A reference
// that was silently ignored would give no line, so the comparison shows that the target was
// applied.
const Lines kNotAString = {"type $: must be of type string, found 1"};

// These run as Draft 7 but hold looser habits. Pointers pass through the unknown keyword x-any and
// contain raw spaces and a lone %. An $id that is a mere pointer leaves the base alone, so
// '#/definitions/a' still starts at the root. The nested draft-04 schema has no const, so 1 fails
// its type but not const: 2. A boolean exclusiveMinimum still sharpens minimum, and 19.99 is a
// multiple of 0.01 despite binary rounding.
TEST(Schema, ReadsWhatPublishedSchemasWrite) {
  expect_violations(
      {
          {"{$ref: '#/$defs/a', $defs: {a: {$ref: '#b'}, b: {$id: '#b', type: string}}}", "1",
           kNotAString},
          {"{$ref: '#/x-any/0/a', x-any: [{a: {type: string}}]}", "1", kNotAString},
          {"{$ref: '#/definitions/A<b c>%', definitions: {A<b c>%: {type: string}}}", "1",
           kNotAString},
          {"{$id: 'http://a.example/s', $ref: 'http://a.example/s#/definitions/a',"
           " definitions: {a: {type: string}}}",
           "1", kNotAString},
          {"{allOf: [{$id: '#/properties/a', allOf: [{$ref: '#/definitions/a'}]}],"
           " definitions: {a: {type: string}}}",
           "1", kNotAString},
          {"{allOf: [{$id: 'ü b.json', $schema: 'http://json-schema.org/draft-04/schema',"
           " const: 2, type: string}]}",
           "1", kNotAString},
          {"{multipleOf: 0.01}", "19.99", {}},
          {"{minimum: 1, exclusiveMinimum: true}",
           "1",
           {"minimum $: must be greater than 1, found 1"}},
          {"{format: email}", "nobody", {}},
      },
      {Draft::Draft7});
}

// If the empty items schema were taken for the array schema around it, the item 1 would fail as
// not being an array.
TEST(Schema, KeepsAnEmptySchemaApartFromTheOneAroundIt) {
  EXPECT_EQ(check("{properties: {a: {type: array, items: {}}}}", "{a: [1]}"), Lines{});
}

// A literal prefix may hold just what each match must start with. In '^ab?c' that is "a", since
// "ac" matches too; in '^a|b' it is nothing, since "b" matches the second branch.
TEST(Schema, TakesOnlyCertainCharactersForAPatternsPrefix) {
  const std::pair<std::string, std::string> matches[] = {
      {"^ab?c", "ac"}, {"^ab*", "a"}, {"^ab{0}c", "ac"}, {"^a|b", "b"},  {R"(^a\.?b)", "ab"},
      {"^a.", "ab"},   {"^", "x"},    {R"(^\d)", "1"},   {"^a+b", "aab"}};
  for (const auto& [pattern, text] : matches) {
    // The double quotes keep a text such as 1 a string; pattern ignores numbers, so the case would
    // otherwise prove nothing.
    EXPECT_EQ(check("{pattern: '" + pattern + "'}", '"' + text + '"'), Lines{}) << pattern;
  }
  // The $ must still count: "abc" starts with "ab" but goes on.
  EXPECT_EQ(check("{pattern: '^ab$'}", "abc").size(), 1);
}

// What patternProperties evaluated inside anyOf has to be known to unevaluatedProperties outside
// it. Just b escapes '^a' among some 200 members.
TEST(Schema, TracksEvaluatedMembersOfLargeObjects) {
  EXPECT_EQ(check("{anyOf: [{patternProperties: {'^a': true}}], unevaluatedProperties: false}",
                  support::numbered("a", ": 1\n", 200) + "b: 1\na: 1"),
            Lines{"unevaluatedProperties $: member 'b' is not allowed"});
}

// The place is a JSON pointer to the schema object that holds the faulty keyword, with / in a name
// written as ~1. The instance 1 never reaches properties, yet the fault inside it is found, so the
// whole schema is examined first.
TEST(Schema, SaysWhereItIsMalformed) {
  const std::pair<std::string, std::string> cases[] = {
      {"[]", "#: a schema must be an object or a boolean"},
      {"{properties: {a/b: {type: int32}}}",
       "#/properties/a~1b: 'type' must be string, number, integer, boolean, object, array or null, "
       "found \"int32\""},
      {"{allOf: [{}, {required: true}]}",
       "#/allOf/1: 'required' must be an array of strings, found true"},
      {"{items: [{}]}", "#: 'items' must be a schema (an object or a boolean), found [{}]"},
      {"{minLength: -1}", "#: 'minLength' must be an integer that is not negative, found -1"},
      {"{multipleOf: 0}", "#: 'multipleOf' must be a number greater than 0, found 0"},
      {"{pattern: '('}", "#: Invalid regular expression '(': missing closing parenthesis"},
  };
  for (const auto& [schema, problem] : cases) {
    EXPECT_EQ(message_of<SchemaError>([&] { check(schema, "1"); }),
              "Invalid JSON Schema at " + problem);
  }
}

// The reference stands under not, which must let the error through; counting it as a failed match
// would make {a: 1} valid.
TEST(Schema, FailsOnAnUnresolvedReferenceOnlyWhenItIsReached) {
  const std::string schema = "{properties: {a: {not: {$ref: 'https://far.example/s#/b'}}}}";
  EXPECT_EQ(check(schema, "{b: 1}"), Lines{});
  EXPECT_EQ(message_of<errors::RuntimeError>([&] { check(schema, "{a: 1}"); }),
            "Cannot resolve the JSON Schema reference 'https://far.example/s#/b'");
}

// The resolver knows the file address alone, so 'urn:b' can be found just after the relative
// reference b has been loaded and its $id read. That second reference sits under properties, which
// the instance 1 never enters, so loading cannot wait for evaluation.
TEST(Schema, FindsADocumentByItsIdWhicheverReferenceComesFirst) {
  const Resolver resolver = [](const std::string& uri) -> std::optional<json::Tree> {
    if (uri != "file:///schemas/b") return std::nullopt;
    return json::read_yaml("{$id: 'urn:b', type: string}");
  };
  EXPECT_EQ(check("{allOf: [{$ref: 'urn:b'}], properties: {a: {items: {$ref: b}}}}", "1",
                  {.location = "file:///schemas/a", .resolver = resolver}),
            kNotAString);
}

// The value true marks a vocabulary as required, so a schema that uses an unknown one must be
// refused, not partly applied.
TEST(Schema, RefusesAVocabularyThatItCannotHonour) {
  const Resolver resolver = [](const std::string&) {
    return json::read_yaml("{$vocabulary: {'urn:units': true}}");
  };
  EXPECT_THROW(check("{$schema: 'urn:meta'}", "1", {.resolver = resolver}), SchemaError);
}

}  // namespace
}  // namespace jsonschema
