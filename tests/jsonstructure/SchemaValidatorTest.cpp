#include <gtest/gtest.h>

#include "Schemas.h"
#include "support/Helpers.h"

namespace jsonstructure {
namespace {

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

void expect_faults(Cases cases) {
  for (const auto& [members, faults] : cases) {
    EXPECT_EQ(faults_of(schema_of(members)), faults) << members;
  }
}

const std::string kOneProperty = "type: object, properties: {a: {type: any}}";
const std::string kRootIsA = "$root: '#/definitions/A', ";

TEST(StructureSchema, NeedsAHeaderAndOneRootType) {
  const Cases documents = {
      {"null", "NULL"},
      {"[]", "INVALID_TYPE"},
      {"{}", "KEYWORD_INVALID_TYPE, ROOT_MISSING_ID, ROOT_MISSING_NAME, ROOT_MISSING_TYPE"},
      {"{$schema: 'a:b', $id: relative, name: 1st, type: any, $uses: all}",
       "KEYWORD_INVALID_TYPE /$id, KEYWORD_INVALID_TYPE /$uses, NAME_INVALID /name"},
  };
  for (const auto& [yaml, faults] : documents) {
    EXPECT_EQ(faults_of(json::read_yaml(yaml)), faults) << yaml;
  }
  expect_faults({
      {kRootIsA + "definitions: {A: {type: [string, 'null']}}, x-note: 1", ""},
      {"type: [string, 'null']", "TYPE_INVALID /type"},
      {kRootIsA + "type: any, definitions: {A: {type: any}}", "CONSTRAINT_INVALID_FOR_TYPE /$root"},
      {kRootIsA + "definitions: {A: {B: {type: any}}}", "REF_NOT_FOUND /$root"},
      {"type: any, definitions: {a-b: {C: 1}}",
       "INVALID_TYPE /definitions/a-b/C, NAME_INVALID /definitions/a-b"},
  });
}

TEST(StructureSchema, ChecksTheShapeOfEachType) {
  expect_faults({
      {"type: object", "KEYWORD_EMPTY"},
      {"type: object, properties: {a/b: {}, c: true, d: {$ref: '#'}}",
       "INVALID_TYPE /properties/c, MISSING_TYPE /properties/a~1b, NAME_INVALID /properties/a~1b, "
       "REF_NOT_IN_TYPE /properties/d/$ref"},
      {kOneProperty + ", required: [[a], [b]]", "REQUIRED_PROPERTY_NOT_DEFINED /required"},
      {kOneProperty + ", required: [a, [a]]", "REQUIRED_ITEM_NOT_STRING /required"},
      {kOneProperty + ", additionalProperties: 0",
       "ADDITIONAL_PROPERTIES_INVALID /additionalProperties"},
      {"type: set, values: {type: any}",
       "ARRAY_MISSING_ITEMS, CONSTRAINT_INVALID_FOR_TYPE /values"},
      {"type: array, items: {type: []}", "TYPE_ARRAY_EMPTY /items/type"},
      {"type: array, items: {type: [text, map, {type: any}, {$ref: 'other.json#'}]}",
       "REF_NOT_FOUND /items/type/3/$ref, TYPE_INVALID /items/type/0, TYPE_INVALID /items/type/1, "
       "TYPE_OBJECT_MISSING_REF /items/type/2"},
      {"type: tuple, properties: {a: {type: any}, b: {type: any}}, tuple: [a, a]",
       "TUPLE_MISSING_DEFINITION /tuple"},
      {"type: tuple, properties: {a: {type: any}}, tuple: [b]", "TUPLE_MISSING_DEFINITION /tuple"},
      {"type: tuple, properties: {a: {type: any}}, tuple: a", "TUPLE_ORDER_NOT_ARRAY /tuple"},
      {"type: choice", "CHOICE_MISSING_CHOICES"},
      {"type: choice, choices: [], selector: 1",
       "CHOICES_NOT_OBJECT /choices, KEYWORD_INVALID_TYPE /selector"},
      {"type: binary, contentEncoding: rot13", "KEYWORD_INVALID_TYPE /contentEncoding"},
  });
}

TEST(StructureSchema, ChecksConstraintsAgainstTheirType) {
  expect_faults({
      {"type: int8, enum: [1, 1.0, 300]",
       "CONSTRAINT_INVALID_FOR_TYPE /enum, CONSTRAINT_INVALID_FOR_TYPE /enum, ENUM_DUPLICATES "
       "/enum"},
      {"type: array, items: {type: [string, int8], const: 1, maxLength: 1}",
       "CONSTRAINT_INVALID_FOR_TYPE /items/const"},
      {"type: int64, minimum: 0, multipleOf: '0.0'",
       "NUMBER_CONSTRAINT_INVALID /minimum, POSITIVE_NUMBER_CONSTRAINT_INVALID /multipleOf"},
      {"type: decimal, minimum: '10', maximum: '9.5'", "MIN_GREATER_THAN_MAX /minimum"},
      {"type: double, maximum: '1'", "NUMBER_CONSTRAINT_INVALID /maximum"},
      {"type: {$ref: '#/definitions/A'}, minimum: 0, definitions: {A: {type: uint64}}",
       "NUMBER_CONSTRAINT_INVALID /minimum"},
      {"type: string, maxLength: 1.5, pattern: 1",
       "INTEGER_CONSTRAINT_INVALID /maxLength, PATTERN_NOT_STRING /pattern"},
      {"type: map, values: {type: any}, minProperties: 1, patternKeys: {'(': {type: any}}",
       "CONSTRAINT_INVALID_FOR_TYPE /minProperties, PATTERN_INVALID /patternKeys"},
      {kOneProperty + ", dependentRequired: {a: b}", "KEYWORD_INVALID_TYPE /dependentRequired"},
      {"anyOf: [], if: {required: [a]}, then: {type: text}",
       "COMPOSITION_EMPTY /anyOf, TYPE_INVALID /then/type"},
  });
}

TEST(StructureSchema, WarnsOfKeywordsThatAreNotEnabled) {
  const auto faults_with = [](const std::string& members) {
    return faults_of(json::read_yaml("{$schema: 'a:b', $id: 'a:c', name: N, " + members + "}"));
  };
  const std::string both = "type: string, maxLength: 2, minLength: 1, not: {const: a}, $uses: ";
  EXPECT_EQ(faults_with(both + "[JSONSchemaValidation]"), "EXTENSION_KEYWORD_NOT_ENABLED /not");
  EXPECT_EQ(faults_with(both + "[JSONStructureConditionalComposition]"),
            "EXTENSION_KEYWORD_NOT_ENABLED /minLength");
  EXPECT_EQ(faults_with("not: {type: any}"), "ROOT_MISSING_TYPE");
}

TEST(StructureSchema, ChecksInheritanceAndAddIns) {
  const std::string base =
      "definitions: {A: {abstract: true, " + kOneProperty + "}, S: {type: any}}";
  expect_faults({
      {"type: object, $extends: '#/definitions/A', required: [a], " + base, ""},
      {kOneProperty + ", $extends: '#/definitions/A', " + base, "NAME_INVALID /properties/a"},
      {"type: object, $extends: ['#/definitions/B', '#/definitions/S'], " + base,
       "CONSTRAINT_INVALID_FOR_TYPE /$extends, EXTENDS_NOT_FOUND /$extends"},
      {"type: {$ref: '#/definitions/A'}, " + base, "CONSTRAINT_INVALID_FOR_TYPE /type/$ref"},
      {"type: any, $offers: {X: '#/definitions/A', Y: ['#/definitions/B']}, " + base,
       "CONSTRAINT_INVALID_FOR_TYPE /$offers/X, REF_NOT_FOUND /$offers/Y"},
  });
}

TEST(StructureSchema, FindsCyclesThatNeverReachAPartOfTheValue) {
  const std::string self = "{type: {$ref: '#/definitions/A'}}";
  const auto defining = [](const std::string& type) {
    return kRootIsA + "definitions: {A: " + type + "}";
  };
  const std::string circular = "REF_CIRCULAR /definitions/A";
  expect_faults({
      {defining("{type: array, items: " + self + "}"), ""},
      {defining("{type: choice, choices: {a: " + self + "}}"), ""},
      {defining("{type: choice, selector: kind, choices: {a: " + self + "}}"), circular},
      {defining("{type: [string, {$ref: '#/definitions/A'}]}"), circular},
      {defining("{if: {type: any}, else: " + self + "}"), circular},
  });
}

TEST(StructureSchema, SurvivesDeepNestingAndLongChains) {
  const std::size_t depth = json::kMaxNesting - 1;
  EXPECT_EQ(faults_of(schema_of(support::repeat("type: array, items: {", depth) + "type: any" +
                                support::repeat("}", depth))),
            "");
  for (const std::string link :
       {"type: {$ref: '#/definitions/T@'}", "type: object, $extends: '#/definitions/T@'"}) {
    std::string members = "type: any, definitions: {";
    for (int number = 0; number < 20'000; ++number) {
      members += 'T' + std::to_string(number) + ": {" +
                 std::string(link).replace(link.find('@'), 1, std::to_string(number + 1)) + "}, ";
    }
    EXPECT_TRUE(faults_of(schema_of(members + "T20000: {" + kOneProperty + "}}"))
                    .starts_with("MAX_DEPTH_EXCEEDED"));
  }
}

}  // namespace
}  // namespace jsonstructure
