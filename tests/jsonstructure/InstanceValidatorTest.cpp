/*
 * Checks which findings instances draw from JSON Structure schemas. Schemas are written as the
 * members of a YAML mapping, and schema_of makes a tree of them. Two helpers carry most tests: one
 * compares summaries of findings for YAML instances, the other feeds strings directly and merely
 * asks whether they are accepted. Summaries leave out the INSTANCE_ start of the codes and stand
 * in alphabetical order of code, so they do not show the order in which faults were found.
 */
#include <gtest/gtest.h>

#include "Schemas.h"
#include "support/Helpers.h"

namespace jsonstructure {
namespace {

using Texts = std::initializer_list<std::string>;

/// Each case is an instance in YAML and the summary of its findings.
void expect_findings(const std::string& members,
                     std::initializer_list<std::pair<std::string, std::string>> cases) {
  const json::Tree schema = schema_of(members);
  // The schema has to be free of faults first, or a slip in a test's schema could pass for a
  // finding about the instance.
  EXPECT_EQ(faults_of(schema), "") << members;
  const InstanceValidator validator(schema, {});
  for (const auto& [instance, summary] : cases) {
    EXPECT_EQ(summary_of(validate(validator, instance)), summary) << members << "\n" << instance;
  }
}

// Hands each text over as a JSON string without parsing it as YAML, so "", "-" and "01" arrive
// unchanged. Formats are strict here, unlike in expect_findings.
void expect_strings(const std::string& members, Texts valid, Texts invalid) {
  const InstanceValidator validator(schema_of(members), {.strictFormatValidation = true});
  for (const std::string& text : valid) {
    EXPECT_EQ(summary_of(validator.validate(json::Value::borrowed(text))), "")
        << members << ": " << text;
  }
  for (const std::string& text : invalid) {
    // Exactly one finding is required, so a bad text may not be reported twice; which code it
    // carries is left open.
    EXPECT_EQ(validator.validate(json::Value::borrowed(text)).size(), 1U)
        << members << ": " << text;
  }
}

// A number too large even for 64 bits is still out of range, not of the wrong type, whereas 1.0 is
// no integer despite its whole value.
TEST(StructureInstance, KnowsTheRangesOfNumbers) {
  expect_findings("type: int8", {{"-128", ""},
                                 {"128", "INT_RANGE_INVALID"},
                                 {"99999999999999999999", "INT_RANGE_INVALID"},
                                 {"1.0", "INTEGER_EXPECTED"},
                                 {"'1'", "INTEGER_EXPECTED"}});
  expect_findings("type: uint32", {{"4294967295", ""}, {"-1", "INT_RANGE_INVALID"}});
  // The largest finite float is about 3.4028e+38, which lies between the two instances.
  expect_findings("type: float", {{"3.4e+38", ""}, {"-3.5e+38", "DECIMAL_EXPECTED"}});
  // The 64-bit and larger integers and decimals travel as strings, because many JSON readers hold
  // numbers as doubles. A plain 1 is therefore refused.
  expect_findings("type: int64", {{"1", "STRING_EXPECTED"}});
  // The outer values are -2^63 and 2^63 - 1, each paired with its neighbour just outside. The
  // spelling is strict as well: no plus sign, leading zero or fraction.
  expect_strings("type: int64", {"0", "-9223372036854775808", "9223372036854775807"},
                 {"", "-", "+1", "01", "1.0", "9223372036854775808", "-9223372036854775809"});
  expect_strings("type: uint128", {"340282366920938463463374607431768211455"},
                 {"340282366920938463463374607431768211456", "-1"});
  expect_strings("type: decimal", {"-0.50", "12"}, {"1.", ".5", "1e3", "1,5"});
}

TEST(StructureInstance, ComparesNumbersInStringsExactly) {
  // 9007199254740993 is 2^53 + 1, which a double rounds to 2^53, so converting would make it equal
  // to the limit. "99" shows that text order will not do either, since it sorts after
  // "9007199254740992" but is smaller.
  expect_strings("type: uint64, exclusiveMinimum: '9007199254740992'", {"9007199254740993"},
                 {"9007199254740992", "99"});
  // -0.0 equals 0 and so misses the exclusive maximum, while -1.50 equals the minimum and passes.
  expect_strings("type: decimal, minimum: '-1.5', exclusiveMaximum: '0'", {"-1.50", "-0.01"},
                 {"-1.51", "-10", "-0.0"});
  // 19.950 is 399 times 0.05, but 19.99 leaves 0.04.
  expect_strings("type: decimal, multipleOf: '0.05'", {"0", "19.950", "-3"}, {"19.99", "0.051"});
}

TEST(StructureInstance, KnowsTheSyntaxOfEachStringType) {
  // Days are checked against the calendar: 2024 is a leap year and 2023 is not.
  expect_strings("type: date", {"2024-02-29"}, {"2023-02-29", "2024-13-01", "2024-1-01", "-1-1"});
  // A leap second, a fraction and a lowercase z are accepted, and the offset may be absent. A
  // datetime, in contrast, needs its offset and the T.
  expect_strings("type: time", {"23:59:60", "08:00:00.5z", "08:00:00-01:30"},
                 {"24:00:00", "08:00", "08:00:00.", "08:00:00+", "08:00:00+01:", "08:00:00Zx"});
  expect_strings("type: datetime", {"2024-01-01T00:00:00Z"},
                 {"2024-01-01T00:00:00", "2024-01-01 00:00:00Z"});
  // Units must keep their order, weeks stand alone, and a fraction is allowed on seconds but not
  // on hours. A T must be followed by a time part.
  expect_strings("type: duration", {"P1Y2D", "P2W", "PT0.5S", "P1DT2H3M"},
                 {"P", "PT", "P1DT", "P1", "P1D2Y", "P1W1D", "PT1.5H", "P1S", "1D"});
  expect_strings("type: uuid", {"550e8400-E29B-41d4-a716-446655440000"},
                 {"550e8400e29b41d4a716446655440000", "550e8400-e29b-41d4-a716-44665544000g"});
  // A scheme is required, so "/a" fails. The host in brackets must be an IPv6 address, % needs two
  // hex digits, and non-ASCII letters must be escaped.
  expect_strings("type: uri", {"urn:a:b", "http://u:p@[::1]:80/a%20b?c=/?#d", "file:///x"},
                 {"", "/a", "a b:c", "http://h:x/", "http://[x]/", "a:%2", "a:#b#c", "a:é"});
  expect_strings("type: jsonpointer", {"", "/a~0~1", "#/a"}, {"a", "/~", "/~2"});
  expect_strings("type: binary", {"", "QQ=="}, {"QQ", "Q-_Q"});
  // This encoding has its own two characters, - and _, and accepts "QQ" without the padding that
  // plain base64 demands.
  expect_strings("type: binary, contentEncoding: base64url", {"Q-_Q", "QQ"}, {"Q+/Q"});
  expect_strings("type: binary, contentEncoding: base16", {"0aF1"}, {"0a1", "0g"});
  // Two characters carry 10 bits, enough for one byte, and padding fills the group to eight. Three
  // characters are no possible length, and 1 is not in this alphabet.
  expect_strings("type: binary, contentEncoding: base32", {"MY======"},
                 {"MY", "MYA=====", "M1======", "========"});
  // The hex variant ends at V, so W is refused while 0 is a digit.
  expect_strings("type: binary, contentEncoding: base32hex", {"C0======"}, {"CW======"});
  // Length counts code points. A lone 😀 is one, though it takes two UTF-16 units, so it must miss
  // the minimum of 2.
  expect_strings("type: string, minLength: 2, maxLength: 2", {"é😀"}, {"😀", "abc"});
}

TEST(StructureInstance, AssertsFormatsOnlyWhenAskedTo) {
  const std::string format = "type: string, format: ";
  // Without the strict option a format is not asserted, so "nobody" passes as an email.
  expect_findings(format + "email", {{"nobody", ""}});
  expect_strings(format + "email", {"a.b+c@d.example", "\"a @b\"@c", "a@[IPv6:::1]"},
                 {"a", "a@", "a..b@c", "a@b@c", "é@c"});
  expect_strings(format + "idn-email", {"é@bücher.example"}, {"é é@c"});
  // A label may have at most 63 characters; this one has 64.
  expect_strings(format + "hostname", {"a-1.example"}, {"", "-a", "a..b", std::string(64, 'a')});
  // The length 8 keeps the NUL after the seven characters of 1.1.1.1. A check that stops at the
  // NUL would accept the text.
  expect_strings(format + "ipv4", {"10.0.0.255"}, {"10.0.0", "10.0.0.256", {"1.1.1.1\0", 8}});
  expect_strings(format + "ipv6", {"::ffff:1.2.3.4"}, {"1::2::3"});
  expect_strings(format + "iri-reference", {"../é?q"}, {"\\é", "é:a"});
  expect_strings(format + "uri-template", {"/a{/b*,c:3}{?d}"}, {"{a", "a}", "{}", "{a:0}"});
  expect_strings(format + "relative-json-pointer", {"0#", "12/a"}, {"/a", "01", "0#/a"});
  expect_strings(format + "regex", {"^a+$"}, {"(a"});
  // An unknown format constrains nothing, even when strict.
  expect_strings(format + "unheard-of", {"anything"}, {});
}

// $schema and $uses are accepted in an object that forbids further properties. The doubled a in
// required is reported once, so {x/y: 1} lacks two members, not three. The path writes the slash
// in the name as ~1.
TEST(StructureInstance, ChecksTheMembersOfObjectsAndMaps) {
  const std::string object = "type: object, properties: {a: {type: int8}, b: {type: any}}, ";
  expect_findings(object + "required: [b, a, a], additionalProperties: false",
                  {{"{b: 1, a: 1, $schema: x, $uses: []}", ""},
                   {"{x/y: 1}",
                    "ADDITIONAL_PROPERTY_NOT_ALLOWED /x~1y, REQUIRED_PROPERTY_MISSING, "
                    "REQUIRED_PROPERTY_MISSING"},
                   {"[]", "OBJECT_EXPECTED"}});
  // A list of lists names alternative sets, of which exactly one must be present. None and both
  // get different codes.
  expect_findings(object + "required: [[a], [b]]", {{"{b: 1}", ""},
                                                    {"{}", "REQUIRED_PROPERTY_MISSING"},
                                                    {"{a: 1, b: 1}", "ONE_OF_INVALID_COUNT"}});
  // A member that matches a pattern is exempt from additionalProperties, so x1 need not be null.
  // For ccc the name and the value are judged separately, which gives two findings.
  expect_findings(
      object +
          "additionalProperties: {type: 'null'}, patternProperties: {^x: {type: int8}},"
          "propertyNames: {type: string, maxLength: 2}",
      {{"{x1: 1, c: null}", ""},
       {"{x1: a, ccc: 1}", "INTEGER_EXPECTED /x1, MAP_KEY_INVALID /ccc, NULL_EXPECTED /ccc"}});
  // $schema is no entry: it neither counts towards maxEntries nor has to be an int8. In the second
  // map 5.5 meets the pattern's minimum but is no int8, no entry is 7 as "has" asks, and xx is
  // below 5.
  expect_findings(
      "type: map, values: {type: int8}, patternKeys: {^x: {type: number, minimum: 5}}, "
      "has: {type: int8, const: 7}, maxEntries: 2",
      {{"{$schema: x, x: 7, '': 1}", ""},
       {"{x: 5.5, xx: 1}", "INTEGER_EXPECTED /x, MIN_CONTAINS, NUMBER_MINIMUM /xx"}});
}

TEST(StructureInstance, ChecksSetsTuplesAndUnions) {
  // The number 1 and the string '1' differ, but objects are equal whatever the order of their
  // members, and 2 equals 2.0.
  expect_findings("type: set, items: {type: any}",
                  {{"[1, '1', [1]]", ""}, {"[{a: 1, b: 2}, {b: 2.0, a: 1}]", "SET_DUPLICATE"}});
  expect_findings("type: array, items: {type: any}, uniqueItems: true",
                  {{"[a, a]", "SET_DUPLICATE"}});
  // The tuple keyword sets the positions, not the order of properties: position 0 is b, a string.
  expect_findings("type: tuple, properties: {a: {type: int8}, b: {type: string}}, tuple: [b, a]",
                  {{"[x, 1]", ""},
                   {"[1, x]", "INTEGER_EXPECTED /1, STRING_EXPECTED /0"},
                   {"[x, 1, 2]", "TUPLE_LENGTH_MISMATCH"}});
  // The second type refers to the root, so nested lists are allowed. '?' is no base64 and so no
  // binary either. When no type fits, the finding names the item itself, as with /0 for [1], not
  // the value deeper down.
  expect_findings("type: array, items: {type: [binary, {$ref: '#'}]}",
                  {{"[QQ==, [[]]]", ""}, {"[[1], '?']", "TYPE_MISMATCH /0, TYPE_MISMATCH /1"}});
  expect_findings("type: int8, enum: [" + support::numbered("", ", ", 20) + "]",
                  {{"19", ""}, {"20", "ENUM_MISMATCH"}});
}

// A tagged choice has one member named after the alternative, and $schema is not taken for a tag.
// With a selector the properties stand beside it, and the selector itself must be let through
// although dog forbids additional properties.
TEST(StructureInstance, FollowsTaggedAndInlineChoices) {
  const std::string choices =
      "type: choice, choices: {dog: {type: object, properties: {age: {type: int8}}, "
      "additionalProperties: false}}";
  expect_findings(choices, {{"{$schema: x, dog: {age: 1}}", ""},
                            {"{dog: {age: old}}", "INTEGER_EXPECTED /dog/age"},
                            {"{cat: {}}", "CHOICE_UNKNOWN"},
                            {"{}", "CHOICE_NO_MATCH"},
                            {"{dog: {}, cat: {}}", "CHOICE_MULTIPLE_MATCHES"}});
  expect_findings(choices + ", selector: kind",
                  {{"{kind: dog, age: 1}", ""},
                   {"{kind: dog, size: 1}", "ADDITIONAL_PROPERTY_NOT_ALLOWED /size"},
                   {"{kind: cat}", "CHOICE_UNKNOWN /kind"},
                   {"{kind: 1}", "CHOICE_SELECTOR_NOT_STRING /kind"},
                   {"{age: 1}", "CHOICE_SELECTOR_MISSING"}});
}

// The first base wins: x is A's int8, not B's string, and the limit is A's 2, not B's 1. An add-in
// applies when the instance lists it in $uses, which is not counted as a property. Without it, {b:
// 1, extra: 1, c: 1} has two unknown members, three properties against a limit of 2, and no x.
TEST(StructureInstance, MergesBasesInOrderAndAddInsOnRequest) {
  expect_findings(R"(
      type: object, $extends: ['#/definitions/A', '#/definitions/B'], additionalProperties: false,
      $offers: {Extra: '#/definitions/AddIn'},
      definitions: {
        A: {type: object, properties: {x: {type: int8}}, required: [x], maxProperties: 2},
        B: {type: object, properties: {x: {type: string}, b: {type: any}}, maxProperties: 1},
        AddIn: {type: object, abstract: true, $extends: '#/definitions/B',
                properties: {extra: {type: date}}, required: [extra]}})",
                  {{"{x: 1, b: 1}", ""},
                   {"{x: a}", "INTEGER_EXPECTED /x"},
                   {"{$uses: [Extra], x: 1, extra: '2026-01-01'}", ""},
                   {"{$uses: [Extra], x: 1}", "REQUIRED_PROPERTY_MISSING"},
                   {"{b: 1, extra: 1, c: 1}",
                    "ADDITIONAL_PROPERTY_NOT_ALLOWED /c, ADDITIONAL_PROPERTY_NOT_ALLOWED /extra, "
                    "MAX_PROPERTIES, REQUIRED_PROPERTY_MISSING"},
                   {"{$uses: [Other], x: 1}", "REF_UNRESOLVED /$uses"},
                   {"{$uses: Extra, x: 1}", "ARRAY_EXPECTED /$uses"}});
  // The derived tuple already lists a. If the base's tuple were put in front of it, [1, x] would
  // be one item short.
  expect_findings(R"(
      type: tuple, $extends: '#/definitions/A', properties: {b: {type: string}}, tuple: [a, b],
      definitions: {A: {type: tuple, abstract: true, properties: {a: {type: int8}}, tuple: [a]}})",
                  {{"[1, x]", ""}, {"[x, x]", "INTEGER_EXPECTED /0"}});
}

TEST(StructureInstance, ComposesSchemas) {
  // Each branch of allOf reports its own findings, so 0.5 fails both as an int8 and against the
  // minimum.
  expect_findings("allOf: [{type: int8}, {minimum: 1}], not: {const: 5}",
                  {{"1", ""}, {"0.5", "INTEGER_EXPECTED, NUMBER_MINIMUM"}, {"5", "NOT_MATCHED"}});
  // 0 matches both branches of oneOf. For [] there is no oneOf finding, because maximum ignores
  // values that are not numbers and so exactly one branch matches.
  expect_findings("anyOf: [{type: string}, {type: number}], oneOf: [{type: int8}, {maximum: 0}]",
                  {{"1", ""}, {"0", "ONE_OF_INVALID_COUNT"}, {"[]", "ANY_OF_NONE_MATCHED"}});
  expect_findings(
      "if: {properties: {a: {const: 1}}}, then: {required: [b]}, else: {maxProperties: 1}",
      {{"{a: 1}", "REQUIRED_PROPERTY_MISSING"},
       {"{a: 2}", ""},
       {"{a: 2, b: 2}", "MAX_PROPERTIES"}});
  // The alias repeats one value at two positions. A result remembered for that value must still be
  // reported under the path of each item.
  expect_findings(
      "type: array, items: {allOf: [{required: [a]}]}",
      {{"[&same {}, *same]", "REQUIRED_PROPERTY_MISSING /0, REQUIRED_PROPERTY_MISSING /1"}});
}

// Reads the findings directly, so their order counts here: those of the members in instance order,
// then the missing names in the order of required.
TEST(StructureInstance, NamesTheMemberOrLimitInItsMessages) {
  const InstanceValidator validator(
      schema_of("type: object, required: [x, z], properties: {x: {type: any}, z: {type: any}, "
                "a: {type: uint8}, b: {type: string, enum: [p, q], minLength: 2}}"),
      {});
  std::vector<std::string> messages;
  for (const Finding& found : validate(validator, "{a: 256, b: r}")) {
    messages.push_back(found.message);
  }
  const std::vector<std::string> expected = {
      "Expected uint8 (0 to 255), found 256", R"(Expected one of "p", "q", found "r")",
      "Expected at least 2 character(s), found 1", "The required property 'x' is missing",
      "The required property 'z' is missing"};
  EXPECT_EQ(messages, expected);
}

// A schema fault takes the place of the instance's own finding: with the unknown item type, "abc"
// is reported as TYPE_INVALID, not as a string where an array belongs.
TEST(StructureInstance, NeverPassesByASchemaWhoseMeaningIsOpen) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "NULL"},
      {"{type: array, items: {type: text}}", "TYPE_INVALID"},
      {"{$schema: 'http://json-schema.org/draft-07/schema#', type: string}",
       "KEYWORD_INVALID_TYPE"},
      {"{type: string, minLength: 5}", "KEYWORD_INVALID_TYPE"},
      // These can be used: the first lacks only formalities, the second enables no "minLength".
      {"{type: string, maxLength: 1}", "STRING_MAX_LENGTH"},
      {"{$schema: 'a:b', type: string, minLength: 5}", ""},
  };
  for (const auto& [schema, summary] : cases) {
    EXPECT_EQ(summary_of(validate({json::read_yaml(schema), {}}, "abc")), summary) << schema;
  }
}

// Each level refers to the one below twice, so following every reference would take 2^60 steps. A
// failing value still gives just two findings, not one per path.
TEST(StructureInstance, EndsOnSchemasThatMultiplyTheWork) {
  std::string doubling = "$root: '#/definitions/T60', definitions: {T0: {type: string}";
  for (int level = 1; level <= 60; ++level) {
    const std::string lower = "{type: {$ref: '#/definitions/T" + std::to_string(level - 1) + "'}}";
    doubling += ", T" + std::to_string(level) + ": {allOf: [" + lower + ", " + lower + "]}";
  }
  expect_findings(doubling + "}", {{"text", ""}, {"1", "STRING_EXPECTED, STRING_EXPECTED"}});

  const std::string deepest = support::nested("[", "]", json::kMaxNesting);
  const std::string list = "type: array, items: {type: {$ref: '#'}}";
  // The items of both lists refer to the root, so each level of nesting would double the work
  // unless results are reused. The outer array has one item, so minItems: 2 rules out the second
  // branch and exactly one matches.
  expect_findings("oneOf: [{" + list + "}, {" + list + ", minItems: 2}]", {{deepest, ""}});

  // Nine allOf layers are passed for each level of the array, so the schema depth grows much
  // faster than the nesting of the instance. The limit must end this with a finding.
  const InstanceValidator wrapped(
      schema_of(support::repeat("allOf: [{", 9) + list + support::repeat("}]", 9)), {});
  EXPECT_TRUE(summary_of(validate(wrapped, deepest)).starts_with("MAX_DEPTH_EXCEEDED /0/0"));

  // The nested repetition can make a backtracking matcher try exponentially many splits of the 50
  // letters. Giving up must be reported, since treating it as no match would make the surrounding
  // not succeed.
  expect_findings("not: {pattern: '^(a+)+$'}", {{std::string(50, 'a') + 'b', "PATTERN_INVALID"}});
}

}  // namespace
}  // namespace jsonstructure
