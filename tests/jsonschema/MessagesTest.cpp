/*
 * Pins the wording of JSON Schema violations. A case pairs a schema and an instance, both in YAML,
 * with the lines expected from checking one against the other; a line starts with the keyword that
 * failed and the place in the instance, where $ is the root. The cases go from single keywords to
 * members of objects, long values and alternatives. Whole lines are compared in nearly every case,
 * so even a small change of wording breaks a test.
 */
#include "Checks.h"
#include "support/Helpers.h"

namespace jsonschema {
namespace {

// The instance "# nothing" is just a YAML comment, so it holds no value at all, which differs from
// null. "éé" counts as 2 characters although UTF-8 stores it in 4 bytes. 1.0 equals 1, so [1, 2,
// 1.0] has a duplicate, and the later index is named first.
TEST(SchemaMessages, NameTheLimitAndWhatWasFound) {
  expect_violations({
      {"{type: [string, 'null']}",
       "[1]",
       {"type $: must be of type string or null, found an array"}},
      {"{type: object}", "# nothing", {"type $: must be of type object, found no value"}},
      {"{enum: [a, 1, {}]}", "b", {R"(enum $: must be one of "a", 1, {}, found "b")"}},
      {"{const: 2}", "3", {"const $: must be 2, found 3"}},
      {"{minimum: 5, exclusiveMaximum: 1, multipleOf: 2}",
       "1",
       {"minimum $: must be at least 5, found 1",
        "exclusiveMaximum $: must be less than 1, found 1",
        "multipleOf $: must be a multiple of 2, found 1"}},
      {"{maxLength: 1, pattern: '^a'}",
       "éé",
       {"maxLength $: must have at most 1 character, found 2",
        R"(pattern $: must match the pattern '^a', found "éé")"}},
      {"{minItems: 4, uniqueItems: true}",
       "[1, 2, 1.0]",
       {"minItems $: must have at least 4 items, found 3",
        "uniqueItems $: items must be unique, but [2] equals [0]"}},
      {"{contains: {const: 1}, maxContains: 1}",
       "[1, 1]",
       {R"(maxContains $: must contain at most 1 item matching {"const":1}, found 2)"}},
      {"{not: {required: [a]}}", "{a: 1}", {R"(not $: must not match {"required":["a"]})"}},
      {"false", "1", {"false $: no value is allowed here"}},
  });
}

// A missing or forbidden member is reported at the object that holds or lacks it, while a wrong
// value is reported at the member itself, as in $.a. Two missing names give two lines, but the
// same name missing in two allOf branches gives one.
TEST(SchemaMessages, NameEachMemberAtItsObject) {
  expect_violations({
      {"{items: {properties: {a.b: {required: [x, z]}}}}",
       "[{}, {a.b: {}}]",
       {"required $[1].a.b: required member 'x' is missing",
        "required $[1].a.b: required member 'z' is missing"}},
      {"{properties: {a: false}, additionalProperties: false}",
       "{a: 1, b: 2}",
       {"properties $: member 'a' is not allowed",
        "additionalProperties $: member 'b' is not allowed"}},
      {"{dependentRequired: {a: [b]}}",
       "{a: 1}",
       {"dependentRequired $: member 'b' is required when 'a' is present"}},
      {"{propertyNames: {maxLength: 1}}",
       "{ab: 1}",
       {"propertyNames $: the name 'ab' is invalid: must have at most 1 character, found 2"}},
      {"{prefixItems: [true], items: false}", "[1, 2]", {"items $: item [1] is not allowed"}},
      {"{allOf: [{required: [a]}, {required: [a]}]}",
       "{}",
       {"required $: required member 'a' is missing"}},
      // A member with a wrong value is not unknown as well.
      {"{allOf: [{properties: {a: {type: string}}}], unevaluatedProperties: false}",
       "{a: 1, b: 2}",
       {"type $.a: must be of type string, found 1",
        "unevaluatedProperties $: member 'b' is not allowed"}},
  });
}

// The tail counts 2475 further values, so 25 of the 2500 are written out. The found text is cut
// after its opening quote and 59 characters, without a closing quote, and the cut never splits a
// two-byte é.
TEST(SchemaMessages, StayShortForLongListsAndValues) {
  const std::string schema = "{enum: [" + support::numbered("v", ",", 2500) + "]}";
  EXPECT_EQ(check(schema, "v1234"), Lines{});
  const Lines lines = check(schema, support::repeat("é", 5000));
  // This must stop the test on failure, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(
      lines[0].ends_with("\"v2475\" and 2475 more, found \"" + support::repeat("é", 59) + "..."))
      << lines[0];
}

// The number of failures cannot pick the alternative here. For {kind: disc, w: 1, h: 1}, box and
// line each fail on kind alone and disc fails on the missing r alone, yet disc is closest because
// its kind fits. If no alternative accepts the kind, the accepted kinds are merged into one line
// at $.kind.
TEST(SchemaMessages, ReportOnlyTheClosestAlternative) {
  const std::string shapes = R"(
    oneOf:
      - {required: [$ref]}
      - oneOf:
          - {properties: {kind: {const: box}, w: true, h: true, fill: {const: dots}}, required: [kind, w]}
          - {properties: {kind: {const: disc}, r: {minimum: 0}, fill: {const: rings}}, required: [kind, r]}
          - {properties: {kind: {const: line}, fill: {const: dots}}, required: [kind]}
  )";
  // The count is that of the inner oneOf, and numbers start at 1.
  const std::string second_of_three =
      "oneOf $: matches none of the 3 alternatives; the closest is number 2";
  expect_violations({
      {shapes,
       "{kind: disc, w: 1, h: 1}",
       {second_of_three, "required $: required member 'r' is missing"}},
      {shapes,
       "{kind: disc, r: 1, fill: dots}",
       {second_of_three, R"(const $.fill: must be "rings", found "dots")"}},
      {shapes,
       "{kind: dot}",
       {R"(oneOf $.kind: must be one of "box", "disc", "line", found "dot")"}},
      {"{anyOf: [{type: string}, {type: array, items: {type: string}}]}",
       "[1]",
       {"anyOf $: matches none of the 2 alternatives; the closest is number 2",
        "type $[0]: must be of type string, found 1"}},
      {"{anyOf: [{const: a}, {anyOf: [{const: b}, {type: array}]}]}",
       "c",
       {R"(anyOf $: must be one of "a", "b" or of type array, found "c")"}},
      {"{oneOf: [{type: number}, false, {minimum: 0}]}",
       "1",
       {"oneOf $: must match exactly one alternative, but matches numbers 1, 3"}},
  });
}

}  // namespace
}  // namespace jsonschema
