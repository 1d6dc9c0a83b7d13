// Hostile schemas and documents get a result or a clear error.

#include "Checks.h"
#include "support/Helpers.h"

namespace jsonschema {
namespace {

using support::message_of;
using support::numbered;
using support::repeat;

/// Definitions that each name the next in place of every "~", down to a string.
std::string chain(const std::string& link, int length, const std::string& beside = "") {
  // With link "~" and length 1, definition 0 refers to definition 1, which is the closing type.
  // The text in beside joins the root schema, next to its $ref.
  std::string schema = beside + "\n$ref: '#/$defs/0'\n$defs:\n";
  for (int level = 0; level < length; ++level) {
    const std::string next = "{$ref: '#/$defs/" + std::to_string(level + 1) + "'}";
    schema += "  '" + std::to_string(level) + "': ";
    for (const char character : link) schema += character == '~' ? next : std::string(1, character);
    schema += '\n';
  }
  return schema + "  '" + std::to_string(length) + "': {type: [string, object]}";
}

TEST(SchemaLimits, ReferencesThatLoopAreAnError) {
  // These references come back to the same schema without moving to a deeper value, so they would
  // never end.
  for (const char* schema : {"{$ref: '#'}", "{anyOf: [{type: string}, {not: {$ref: '#'}}]}",
                             "{type: string, $ref: '#'}", "{$dynamicRef: '#'}"}) {
    EXPECT_EQ(message_of<errors::RuntimeError>([&] { check(schema, "1"); }),
              "JSON Schema references loop or nest too deeply at '#'")
        << schema;
  }
  // This chain does end, but it is too long to follow by recursion and must give an error instead
  // of exhausting the stack.
  EXPECT_THROW(check(chain("~", 50'000), "1"), errors::RuntimeError);
}

TEST(SchemaLimits, ReferencesThatMultiplyGiveAResult) {
  for (const std::string keyword : {"anyOf", "allOf"}) {
    // Three links on each of 60 levels make 3^60 routes, about 4 * 10^28, so outcomes have to be
    // shared between routes. A failure is likewise reported once and not per route.
    const std::string link = "{" + keyword + ": [~, ~, ~]}";
    EXPECT_EQ(check(chain(link, 60), "a"), Lines{});
    EXPECT_EQ(check(chain(link, 60), "1").size(), 1);
    EXPECT_EQ(check(chain(link, 60, "unevaluatedProperties: false"), "{a: 1}").size(), 1);
  }
}

TEST(SchemaLimits, AlternativesThatEachDescendGiveAResult) {
  // Both alternatives visit the first item, so without sharing the work would double on each of
  // the 300 levels.
  const std::string schema =
      "{oneOf: [{type: array, items: {$ref: '#'}}, {type: array, prefixItems: [{$ref: '#'}]}]}";
  EXPECT_EQ(check(schema, repeat("[", 300) + '1' + repeat("]", 300)),
            Lines{"oneOf $" + repeat("[0]", 300) + ": must be of type array, found 1"});
}

TEST(SchemaLimits, TheDeepestDocumentIsValidated) {
#ifdef __SANITIZE_ADDRESS__
  const std::size_t depth = json::kMaxNesting / 4;  // its stack frames are several times as large
#else
  const std::size_t depth = json::kMaxNesting;
#endif
  EXPECT_EQ(
      check("{type: array, items: {$ref: '#'}}", repeat("[", depth) + '1' + repeat("]", depth)),
      Lines{"type $" + repeat("[0]", depth) + ": must be of type array, found 1"});
}

TEST(SchemaLimits, UniqueItemsScales) {
  // The numbers count down, so 0 stands at index 99999. The 0.0 after it is equal by value, though
  // one is an integer and the other a decimal.
  EXPECT_EQ(check("{uniqueItems: true}", numbered("- {a: ", "}\n", 100'000) + "- {a: 0.0}"),
            Lines{"uniqueItems $: items must be unique, but [100000] equals [99999]"});
}

TEST(SchemaLimits, ARunawayPatternIsAnError) {
  // Under "not", a pattern given up as a mismatch would turn into a pass, so it must surface as an
  // error.
  EXPECT_THROW(check("{not: {pattern: '^(a+)+$'}}", repeat("a", 50) + '!'), errors::RuntimeError);
}

TEST(SchemaLimits, EndlessDocumentsAreAnError) {
  // Each document refers to a/a relative to itself, giving a/a, then a/a/a and so on. Every URI is
  // new, so remembering loaded documents does not end the chain.
  const Resolver resolver = [](const std::string&) { return json::read_yaml("{$ref: 'a/a'}"); };
  EXPECT_THROW(check("{$ref: a}", "1", {.resolver = resolver}), SchemaError);
}

}  // namespace
}  // namespace jsonschema
