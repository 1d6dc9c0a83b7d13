/*
 * Turns the constraint keywords of a node into rules, checking their values on the way. read_rules
 * looks up each member of the source and gives a known keyword to a RuleReader of its own, which
 * fills one Rule in steps: suitability, operand, companion keywords, upper bound. The rule is
 * moved into the node at the end, if the keyword is enabled and has an effect. Schemas found in
 * operands are handed to the Compiler, which returns the nodes that the rule points to.
 */
#include "schema/RuleReader.h"

#include <utility>

#include "schema/ShapeReader.h"
#include "values/Wording.h"

namespace jsonstructure {
namespace {

using json::Value;

// Clamping keeps the cast defined for values that were reported as invalid but are still
// converted: -3 gives 0, and 1e30 gives 2^62.
std::size_t count_of(Value number) {
  return static_cast<std::size_t>(std::clamp(number.asDouble(), 0.0, 0x1p62));
}

// Two numbers are compared as such, anything else as decimals, so that "10" exceeds "9" although
// it sorts before it as text. False when either does not parse, which leaves a malformed bound to
// its own keyword's check.
bool exceeds(Value lower, Value upper) {
  if (lower.isNumber() && upper.isNumber()) return json::compare_numbers(lower, upper) > 0;
  const auto low = Decimal::parse(lower.asString());
  const auto high = Decimal::parse(upper.asString());
  return low && high && *low > *high;
}

/// Reads one keyword of one node.
class RuleReader {
 public:
  RuleReader(Node& node, const Type& type, const Keyword& keyword, Compiler& compiler)
      : node_(node),
        type_(type),
        keyword_(keyword),
        compiler_(compiler),
        operand_(node.source[keyword.name]),
        path_(path_below(node.path, keyword.name)),
        enabled_(node.scope->has(keyword.extension)),
        rule_{&keyword, operand_} {}

  void read() {
    // The operand of a disabled keyword is still checked, but its faults are then added without
    // blocking, and no rule results.
    if (!enabled_) {
      compiler_.problems().warn("SCHEMA_EXTENSION_KEYWORD_NOT_ENABLED", path_,
                                quote(keyword_.name) + " has no effect unless '$uses' names " +
                                    std::string(name_of(keyword_.extension)));
    }
    checkSuitability();
    readOperand();
    readCompanions();
    const Value upper_bound = node_.source[keyword_.upperBound];
    if (!keyword_.upperBound.empty() && exceeds(operand_, upper_bound)) {
      add("SCHEMA_MIN_GREATER_THAN_MAX", "of " + show(operand_) + " exceeds " +
                                             quote(keyword_.upperBound) + " of " +
                                             show(upper_bound));
    }
    // Moves the rule away, so a reader can be used for one call only.
    if (enabled_ && hasEffect()) node_.rules.push_back(std::move(rule_));
  }

 private:
  void add(std::string_view code, const std::string& predicate) {
    compiler_.problems().add(code, path_, quote(keyword_.name) + ' ' + predicate);
  }

  // A keyword that is not enabled cannot stand in the way of validation, whatever its value.
  void block(std::string_view code, const std::string& predicate) {
    // Callers need not ask whether the keyword is enabled, as long as they report through this
    // method and not through the compiler's problems.
    if (!enabled_) return add(code, predicate);
    compiler_.problems().block(code, path_, quote(keyword_.name) + ' ' + predicate);
  }

  bool expect(bool condition, std::string_view code, const std::string& expected) {
    if (!condition) block(code, "must be " + expected + ", not " + show(operand_));
    return condition;
  }

  void checkSuitability() {
    // A keyword on a union is for those of its types that it is about.
    const Families open = keyword_.suits == kPrimitive ? kUntyped : kUntyped | kUnion;
    if ((type_.family & (keyword_.suits | open)) != 0) return;
    add("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE",
        "does not go with the type " + std::string(type_.name));
  }

  void readOperand() {
    switch (keyword_.operand) {
      case Operand::Anything: break;
      case Operand::Boolean:
        expect(operand_.isBoolean(), "SCHEMA_UNIQUE_ITEMS_NOT_BOOLEAN", "a boolean");
        break;
      case Operand::String:
        expect(operand_.isString(), "SCHEMA_KEYWORD_INVALID_TYPE", "a string");
        break;
      case Operand::Count:
        expect(json::is_whole_number(operand_) && operand_.asDouble() >= 0,
               "SCHEMA_INTEGER_CONSTRAINT_INVALID", "a non-negative integer");
        // Minimum and maximum keywords share this form: a value of 3 sets both fields to 3, and
        // the check picks the one it needs.
        rule_.least = rule_.most = count_of(operand_);
        break;
      case Operand::Pattern:
        if (expect(operand_.isString(), "SCHEMA_PATTERN_NOT_STRING", "a string")) {
          addPattern(operand_.asString());
        }
        break;
      case Operand::Dependencies:
        expect(operand_.isObject() &&
                   std::ranges::all_of(operand_.members(), is_array_of_names, &json::Member::value),
               "SCHEMA_KEYWORD_INVALID_TYPE", "an object of arrays of names");
        break;
      case Operand::Schema: addSchema(operand_, path_); break;
      case Operand::Number: readNumber(); break;
      case Operand::Values: readValues(); break;
      case Operand::Schemas: readSchemas(); break;
      case Operand::SchemasByPattern: readSchemasByPattern(); break;
    }
  }

  void readNumber() {
    rule_.decimal = Decimal::parse(operand_.asString());
    // The type decides the form: kStringNumber demands a string and kNumber a plain number. Any
    // other type, such as an untyped one, takes either, so "5" counts as a decimal there but is an
    // error on kNumber.
    const bool in_string =
        type_.family == kStringNumber || (type_.family != kNumber && rule_.decimal);
    const bool is_number =
        expect(in_string ? rule_.decimal.has_value() : operand_.isNumber(),
               "SCHEMA_NUMBER_CONSTRAINT_INVALID", in_string ? "a number in a string" : "a number");
    // Without `is_number`, the decimal dereferenced here could be empty.
    if (is_number && keyword_.check == Check::MultipleOf) {
      expect(in_string ? rule_.decimal->isPositive() : operand_.asDouble() > 0,
             "SCHEMA_POSITIVE_NUMBER_CONSTRAINT_INVALID", "above 0");
    }
  }

  void readValues() {
    if (!expect(operand_.isArray(), "SCHEMA_ENUM_NOT_ARRAY", "an array")) return;
    const auto values = operand_.elements();
    if (values.empty()) block("SCHEMA_ENUM_EMPTY", "must not be empty");
    // A repeat does not change which values are allowed, so it is added and not blocking, unlike
    // an empty list, which nothing could match.
    if (const auto duplicate = json::find_duplicate(values)) {
      add("SCHEMA_ENUM_DUPLICATES", "holds " + show(values[duplicate->first]) + " twice");
    }
    for (const Value value : values) checkTypeOf(value);
    rule_.values = std::make_shared<json::ValueSet>(values);
  }

  void checkTypeOf(Value value) {
    // Only primitive types are compared with the value; fault returns null for a value that fits.
    // A misfit is reported, but the rule is kept.
    if ((type_.family & kPrimitive) == 0 || type_.fault(value) == nullptr) return;
    add("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE",
        "holds " + show(value) + ", which is not of the type " + std::string(type_.name));
  }

  void readSchemas() {
    if (!expect(operand_.isArray(), "SCHEMA_COMPOSITION_NOT_ARRAY", "an array")) return;
    if (operand_.size() == 0) block("SCHEMA_COMPOSITION_EMPTY", "must not be empty");
    for (const Value schema : operand_.elements()) {
      // addSchema appends one entry per call, so the size beforehand is the index of this schema:
      // the first gets the path ending in 0, the next 1.
      addSchema(schema, path_below(path_, std::to_string(rule_.schemas.size())));
    }
  }

  void readSchemasByPattern() {
    expect(operand_.isObject(), "SCHEMA_KEYWORD_INVALID_TYPE", "an object");
    for (const auto& [pattern, schema] : operand_.members()) {
      // Patterns and schemas are parallel lists. Adding the schema of a pattern that failed would
      // shift the later pairs against each other.
      if (addPattern(pattern)) addSchema(schema, path_below(path_, pattern));
    }
  }

  /// What a rule needs besides its operand's form, such as the keywords that only serve it.
  void readCompanions() {
    const Value source = node_.source;
    if (keyword_.check == Check::Const) {
      checkTypeOf(operand_);
    } else if (keyword_.check == Check::Format && compiler_.assertsFormats()) {
      // Where formats are not asserted, or the name is unknown, `format` stays null and hasEffect
      // drops the rule.
      rule_.format = find_format(operand_.asString());
    } else if (keyword_.check == Check::Contains) {
      // By default at least one element must match, with no upper limit. With "minContains" 2 and
      // "maxContains" 5 the range becomes 2 to 5.
      rule_.least = source["minContains"].isMissing() ? 1 : count_of(source["minContains"]);
      if (!source["maxContains"].isMissing()) rule_.most = count_of(source["maxContains"]);
    } else if (keyword_.check == Check::If) {
      for (const std::string_view name : {"then", "else"}) {
        if (source[name].isMissing()) {
          // readOperand has put the schema of "if" at index 0. The null holds the place of a
          // missing "then", so that "else" stays at index 2.
          rule_.schemas.push_back(nullptr);
        } else {
          addSchema(source[name], path_below(node_.path, name));
        }
      }
    }
  }

  bool hasEffect() const {
    if (keyword_.check == Check::Format) return rule_.format != nullptr;
    // A false "uniqueItems" demands nothing, and on a set no rule is made for it either.
    if (keyword_.check == Check::UniqueItems) return operand_.asBoolean() && type_.family != kSet;
    return keyword_.check != Check::Nothing;
  }

  void addSchema(Value schema, std::string path) {
    // Lets a branch of a composition leave out what a full type would need, such as an array's
    // "items".
    const bool is_partial = keyword_.extension == Extension::Composition;
    rule_.schemas.push_back(compiler_.enqueue(schema, std::move(path), node_, is_partial));
  }

  bool addPattern(std::string_view source) {
    try {
      // A pattern that throws is not added, so the list holds usable ones only.
      rule_.patterns.emplace_back(source, regex::Dialect::Ecma262);
      return true;
    } catch (const errors::InvalidArgumentError& failure) {
      block("SCHEMA_PATTERN_INVALID", std::string("cannot be used: ") + failure.what());
      return false;
    }
  }

  Node& node_;
  const Type& type_;
  const Keyword& keyword_;
  Compiler& compiler_;
  const Value operand_;
  const std::string path_;
  const bool enabled_;
  // Must stay below `operand_`, from which it is initialised: members are initialised in the order
  // of their declaration.
  Rule rule_;
};

}  // namespace

void read_rules(Node& node, Compiler& compiler) {
  for (const json::Member& member : node.source.members()) {
    const Keyword* keyword = find_keyword(member.name);
    // On a binary, the content keywords belong to the core language.
    if (keyword == nullptr || (node.is(kBinary) && member.name.starts_with("content"))) continue;
    RuleReader(node, compiler.finalType(node), *keyword, compiler).read();
  }
}

}  // namespace jsonstructure
