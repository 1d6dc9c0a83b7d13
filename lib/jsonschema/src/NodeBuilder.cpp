/*
 * Turns the keywords of one schema object into the rules of a node. build() picks the keywords by
 * draft and vocabulary, the add functions check their form and create the rules, and add() records
 * them in the order in which the evaluator and the explainer run them. Subschemas, patterns and
 * references go through the compiler, which returns what the rules point to. A keyword of the
 * wrong form ends in reject(), while a missing one adds no rule.
 */
#include "NodeBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Reasons.h"
#include "text/Unicode.h"

namespace jsonschema {

using json::Value;

void NodeBuilder::build() {
  if (dialect_.referenceStandsAlone() && !get("$ref").isMissing()) {
    return addReference("$ref", false);
  }
  if (dialect_.hasValidation) {
    addType();
    addAllowedValues();
    addNumberRules();
    addStringRules();
    addRequired();
    addSizes("minProperties", "maxProperties", kObjects);
    addSizes("minItems", "maxItems", kArrays);
    if (read("uniqueItems", &Value::isBoolean, "a boolean").asBoolean()) {
      add("uniqueItems", kArrays, Unique{});
    }
  }
  if (dialect_.hasApplicators) {
    addMembers();
    addItems();
    addContains();
    addDependencies("dependencies");
    if (isAtLeast(Draft::Draft2019)) addDependencies("dependentSchemas");
    addCombinations();
  }
  addReference("$ref", false);
  if (dialect_.draft == Draft::Draft2019) addReference("$recursiveRef", true);
  if (dialect_.draft == Draft::Draft2020) addReference("$dynamicRef", true);
  // These must come last. They judge the members and elements that no earlier keyword has dealt
  // with, and keywords run in the order added, so a reference or combination placed after them
  // would contribute its positions too late.
  if (dialect_.hasUnevaluated && isAtLeast(Draft::Draft2019)) {
    addUnevaluated("unevaluatedProperties", kObjects);
    addUnevaluated("unevaluatedItems", kArrays);
  }
}

void NodeBuilder::addType() {
  const Value type = get("type");
  if (type.isMissing()) return;
  // The named types are gathered from nothing, so an empty array leaves a node that accepts no
  // value.
  node_.types = 0;
  for (const Value name : type.isArray() ? type.elements() : std::span(&type, 1)) {
    const auto types = types_named(name.asString(), dialect_.draft);
    if (!types) reject("type", "string, number, integer, boolean, object, array or null", name);
    node_.types |= *types;
  }
}

void NodeBuilder::addAllowedValues() {
  if (const Value values = read("enum", &Value::isArray, "an array"); !values.isMissing()) {
    add("enum", kAllTypes, Allowed(values.elements()));
  }
  if (const Value value = get("const"); !value.isMissing() && isAtLeast(Draft::Draft6)) {
    add("const", kAllTypes, Allowed({&value, 1}));
  }
}

void NodeBuilder::addNumberRules() {
  addBounds("minimum", "exclusiveMinimum", Side::Lower);
  addBounds("maximum", "exclusiveMaximum", Side::Upper);
  if (const Value divisor = get("multipleOf"); !divisor.isMissing()) {
    // The negated comparison also turns away a NaN, for which "<= 0" would be false.
    if (!(divisor.asDouble() > 0)) reject("multipleOf", "a number greater than 0", divisor);
    add("multipleOf", kNumbers, MultipleOf{divisor});
  }
}

void NodeBuilder::addBounds(std::string_view inclusive, std::string_view exclusive, Side side) {
  // Draft 4's flag and the later number cannot be mistaken for each other, and schemas mix them up.
  const Value strict = get(exclusive);
  // A "minimum" of 5 with "exclusiveMinimum" true gives one strict bound at 5. With
  // "exclusiveMinimum" 7 instead, the number adds a strict bound of its own beside the one at 5. A
  // flag without a limit gives no bound.
  if (const Value limit = read(inclusive, &Value::isNumber, "a number"); !limit.isMissing()) {
    add(inclusive, kNumbers, Bound{limit, side, strict.asBoolean()});
  }
  if (strict.isMissing() || strict.isBoolean()) return;
  add(exclusive, kNumbers, Bound{read(exclusive, &Value::isNumber, "a number"), side, true});
}

void NodeBuilder::addSizes(std::string_view minimum, std::string_view maximum, Types types) {
  if (const auto limit = readCount(minimum)) add(minimum, types, Size{*limit, Side::Lower});
  if (const auto limit = readCount(maximum)) add(maximum, types, Size{*limit, Side::Upper});
}

void NodeBuilder::addStringRules() {
  addSizes("minLength", "maxLength", kStrings);
  if (const Value pattern = read("pattern", &Value::isString, "a string"); !pattern.isMissing()) {
    add("pattern", kStrings, Match{toMatcher(pattern.asString())});
  }
  if (dialect_.draft != Draft::Draft7) return;
  const std::string_view encoding = get("contentEncoding").asString();
  const bool is_base64 = text::equals_ignoring_case(encoding, "base64");
  // JSON is checked if it is plain or in base64. With base64 and another media type only the
  // encoding is checked, and with another encoding there is no rule at all, since the text could
  // not be decoded here.
  if (get("contentMediaType").asString() == "application/json" && (is_base64 || encoding.empty())) {
    add("contentMediaType", kStrings, Content{is_base64, true});
  } else if (is_base64) {
    add("contentEncoding", kStrings, Content{true, false});
  }
}

void NodeBuilder::addRequired() {
  if (const Value names = get("required"); !names.isMissing()) {
    add("required", kObjects, Required{toNames("required", names)});
  }
  if (!isAtLeast(Draft::Draft2019)) return;
  for (const auto& [trigger, names] : readMembers("dependentRequired")) {
    add("dependentRequired", kObjects, Required{toNames("dependentRequired", names), trigger});
  }
}

void NodeBuilder::addDependencies(std::string_view keyword) {
  for (const auto& [trigger, dependency] : readMembers(keyword)) {
    // Only the older keyword allows a list of names. Under "dependentSchemas" an array goes on to
    // toSchema(), which rejects it.
    if (dependency.isArray() && keyword == "dependencies") {
      add(keyword, kObjects, Required{toNames(keyword, dependency), trigger});
    } else {
      add(keyword, kObjects, Conjunct{toSchema(keyword, dependency), trigger});
    }
  }
}

void NodeBuilder::addMembers() {
  Members members;
  for (const auto& [name, schema] : readMembers("properties")) {
    members.names.insert(name);
    members.named.push_back(toSchema(name, schema));
  }
  for (const auto& [pattern, schema] : readMembers("patternProperties")) {
    members.patterned.emplace_back(toMatcher(pattern), toSchema(pattern, schema));
  }
  members.additional = readSchema("additionalProperties");
  // "additionalProperties" concerns only the members that the other two keywords leave over, so
  // the three have to share one rule.
  if (!members.named.empty() || !members.patterned.empty() || members.additional != nullptr) {
    add("properties", kObjects, std::move(members));
  }
  if (!isAtLeast(Draft::Draft6)) return;
  if (const Node* schema = readSchema("propertyNames")) {
    add("propertyNames", kObjects, MemberNames{schema});
  }
}

void NodeBuilder::addItems() {
  std::string_view leading_keyword = "prefixItems";
  std::string_view rest_keyword = "items";
  std::vector<const Node*> leading;
  if (dialect_.draft == Draft::Draft2020) {
    leading = readSchemas(leading_keyword);
  } else if (get("items").isArray()) {
    // Before 2020-12, an array in "items" takes the leading role and "additionalItems" the rest.
    // With two schemas in "items", first becomes 2, and the rest rule starts at the third element.
    // If "items" is a single schema, the names stay as they are, first is 0 and "additionalItems"
    // is not read.
    leading_keyword = std::exchange(rest_keyword, "additionalItems");
    leading = readSchemas(leading_keyword);
  }
  // The size is taken before the list is moved into its rule, as the rest rule still needs it.
  const std::size_t first = leading.size();
  if (first != 0) add(leading_keyword, kArrays, Items{.leading = std::move(leading)});
  if (const Node* rest = readSchema(rest_keyword)) {
    add(rest_keyword, kArrays, Items{.rest = rest, .first = first});
  }
}

void NodeBuilder::addContains() {
  const Node* schema = isAtLeast(Draft::Draft6) ? readSchema("contains") : nullptr;
  if (schema == nullptr) return;
  // Only in 2020-12 do the elements that match "contains" count as evaluated.
  Contains rule{schema, {}, {}, dialect_.draft == Draft::Draft2020};
  if (isAtLeast(Draft::Draft2019) && dialect_.hasValidation) {
    rule.minimum = readCount("minContains");
    rule.maximum = readCount("maxContains");
  }
  add("contains", kArrays, rule);
}

void NodeBuilder::addCombinations() {
  if (const Node* schema = readSchema("not")) add("not", kAllTypes, Negation{schema});
  // Each branch becomes a conjunct without a trigger, so a failure is explained branch by branch.
  for (const Node* schema : readSchemas("allOf")) add("allOf", kAllTypes, Conjunct{schema});
  for (const std::string_view keyword : {"anyOf", "oneOf"}) {
    // A missing keyword must be skipped, because alternatives without branches accept nothing.
    if (get(keyword).isMissing()) continue;
    add(keyword, kAllTypes, Alternatives{readSchemas(keyword), keyword == "oneOf"});
  }
  if (!isAtLeast(Draft::Draft7)) return;
  // Without "if", the keywords "then" and "else" are not even read. With it, either may be null,
  // which counts as passed.
  if (const Node* condition = readSchema("if")) {
    add("if", kAllTypes, Conditional{condition, readSchema("then"), readSchema("else")});
  }
}

void NodeBuilder::addReference(std::string_view keyword, bool is_dynamic) {
  const Value reference = read(keyword, &Value::isString, "a string");
  if (reference.isMissing()) return;
  add(keyword, kAllTypes, Reference{compiler_.link(place_, reference.asString(), is_dynamic)});
}

void NodeBuilder::addUnevaluated(std::string_view keyword, Types types) {
  if (const Node* schema = readSchema(keyword)) {
    add(keyword, types, Unevaluated{schema});
    // This makes the evaluator collect positions for these types even if no outer schema asks for
    // them. Otherwise the rule could be run without a set to consult.
    node_.tracked |= types;
  }
}

void NodeBuilder::add(std::string_view keyword, Types applies_to, Rule rule) {
  // The evaluator accepts a value without looking at the keywords if its type is not marked here.
  // A rule put into the list directly might therefore never run.
  node_.constrained |= applies_to;
  node_.keywords.push_back({keyword, applies_to, std::move(rule)});
}

Value NodeBuilder::read(std::string_view keyword, bool (Value::*has_form)() const,
                        std::string_view form) const {
  const Value value = get(keyword);
  // A missing value passes through unchanged, so callers either test for it or rely on its list of
  // elements or members being empty.
  if (!value.isMissing() && !(value.*has_form)()) reject(keyword, form, value);
  return value;
}

std::optional<std::size_t> NodeBuilder::readCount(std::string_view keyword) const {
  const Value value = get(keyword);
  if (value.isMissing()) return std::nullopt;
  if (!json::is_whole_number(value) || value.asDouble() < 0) {
    reject(keyword, "an integer that is not negative", value);
  }
  // Converting a double that is too large for the integer type is undefined in C++. The cap turns
  // a limit of 1e300 into 2 to the power of 63, more than any real size or count.
  return static_cast<std::size_t>(std::min(value.asDouble(), 0x1p63));
}

const Node* NodeBuilder::readSchema(std::string_view keyword) {
  const Value value = get(keyword);
  return value.isMissing() ? nullptr : toSchema(keyword, value);
}

std::vector<const Node*> NodeBuilder::readSchemas(std::string_view keyword) {
  const Value list = read(keyword, &Value::isArray, "an array of schemas");
  std::vector<const Node*> schemas;
  for (const Value schema : list.elements()) {
    if (!is_schema(schema)) reject(keyword, "an array of schemas", list);
    schemas.push_back(compiler_.subschema(place_, schema));
  }
  return schemas;
}

std::span<const json::Member> NodeBuilder::readMembers(std::string_view keyword) const {
  return read(keyword, &Value::isObject, "an object").members();
}

std::vector<std::string_view> NodeBuilder::toNames(std::string_view keyword, Value list) const {
  if (!list.isArray() || !std::ranges::all_of(list.elements(), &Value::isString)) {
    reject(keyword, "an array of strings", list);
  }
  std::vector<std::string_view> names;
  for (const Value name : list.elements()) names.push_back(name.asString());
  return names;
}

const Node* NodeBuilder::toSchema(std::string_view keyword, Value value) {
  // The keyword may also be a member name or a pattern: for "properties" with a member "a" that is
  // 3, the message says that "a" must be a schema.
  if (!is_schema(value)) reject(keyword, "a schema (an object or a boolean)", value);
  return compiler_.subschema(place_, value);
}

const Matcher* NodeBuilder::toMatcher(std::string_view pattern) {
  try {
    return compiler_.matcher(pattern);
  } catch (const errors::InvalidArgumentError& failure) {
    // The error from the pattern knows nothing of the schema, so it is reported again with the
    // place. This call must not return, as there is no matcher to hand back.
    compiler_.reject(place_, errors::describe(failure));
  }
}

void NodeBuilder::reject(std::string_view keyword, std::string_view form, Value found) const {
  compiler_.reject(place_,
                   quote(keyword) + " must be " + std::string(form) + ", found " + excerpt(found));
}

}  // namespace jsonschema
