/*
 * Reads the keywords that give a type its shape into the fields of its node, and reports those
 * that are malformed, misplaced or absent. ShapeReader::read goes through the keywords with the
 * type families each may appear on, and readIfPresent passes a present and fitting one to its
 * reader. Nested schemas are enqueued with the Compiler, whose nodes are linked in by pointer.
 * What depends on inheritance, such as the order of a tuple, is left to the linker.
 */
#include "schema/ShapeReader.h"

#include "values/Wording.h"

namespace jsonstructure {
namespace {

using json::Value;

class ShapeReader {
 public:
  ShapeReader(Node& node, Compiler& compiler)
      : node_(node), compiler_(compiler), problems_(compiler.problems()) {}

  void read() {
    // Keywords on a type outside the listed families block the schema. Properties and choices can
    // share `node_.properties` because no family is listed for both.
    readIfPresent("properties", kObject | kTuple | kUntyped, &ShapeReader::readProperties);
    readIfPresent("required", kObject | kTuple | kUntyped, &ShapeReader::readRequired);
    readIfPresent("additionalProperties", kObject | kUntyped, &ShapeReader::readAdditional);
    readIfPresent("items", kArray | kSet | kUntyped, &ShapeReader::readItems);
    readIfPresent("values", kMap, &ShapeReader::readValues);
    readIfPresent("tuple", kTuple, &ShapeReader::readTupleOrder);
    readIfPresent("choices", kChoice, &ShapeReader::readChoices);
    readIfPresent("selector", kChoice, &ShapeReader::readSelector);
    readIfPresent("abstract", kObject | kTuple, &ShapeReader::readAbstract);
    readIfPresent("$extends", kObject | kTuple | kChoice, &ShapeReader::readBases);
    if (node_.is(kBinary)) readEncoding();
    // Asks the source which keywords are there and not the node what was read, so a malformed
    // keyword is not reported a second time as missing.
    checkCompleteness();
  }

 private:
  void readIfPresent(std::string_view keyword, Families suits,
                     void (ShapeReader::*reader)(Value, const std::string&)) {
    if (!has(keyword)) return;
    const std::string path = path_below(node_.path, keyword);
    if (node_.is(suits)) return (this->*reader)(node_.source[keyword], path);
    problems_.block("SCHEMA_CONSTRAINT_INVALID_FOR_TYPE", path,
                    quote(keyword) + " does not go with the type " + std::string(node_.type->name));
  }

  bool has(std::string_view keyword) const { return !node_.source[keyword].isMissing(); }

  void readProperties(Value properties, const std::string& path) {
    if (!properties.isObject()) {
      return problems_.block("SCHEMA_PROPERTIES_NOT_OBJECT", path,
                             "'properties' must be an object, not " + show(properties));
    }
    for (const auto& [name, schema] : properties.members()) {
      const Node* property = compiler_.enqueue(schema, path_below(path, name), node_);
      // If a name is repeated, the first declaration stays, since add refuses a name that is
      // taken.
      node_.properties.add(name, property);
      // A bad name leaves the meaning clear, so the property stays in use and the error does not
      // block.
      if (is_identifier(name)) continue;
      problems_.add("SCHEMA_NAME_INVALID", property->path,
                    "The property name " + quote(name) + " is not an identifier");
    }
  }

  void readRequired(Value required, const std::string& path) {
    if (!required.isArray()) {
      problems_.block("SCHEMA_REQUIRED_NOT_ARRAY", path,
                      "'required' must be an array, not " + show(required));
    } else if (is_array_of_names(required)) {
      for (const Value name : required.elements()) node_.required.push_back(name.asString());
    } else if (std::ranges::all_of(required.elements(), is_array_of_names)) {
      node_.requiredAlternatives.push_back(required);
    } else {
      problems_.block("SCHEMA_REQUIRED_ITEM_NOT_STRING", path,
                      "'required' must hold either names or arrays of names");
    }
  }

  void readAdditional(Value additional, const std::string& path) {
    // Set for any value given, so that merging a base does not overwrite it. A schema sets both
    // this and `others`; true sets only this, which allows additional properties of any kind.
    node_.allowsOthers = additional.isObject() || additional.asBoolean();
    if (additional.isObject()) {
      node_.others = compiler_.enqueue(additional, path, node_);
    } else if (!additional.isBoolean()) {
      problems_.block(
          "SCHEMA_ADDITIONAL_PROPERTIES_INVALID", path,
          "'additionalProperties' must be a boolean or a schema, not " + show(additional));
    }
    if (node_.isAbstract()) {
      problems_.add("SCHEMA_ADDITIONAL_PROPERTIES_INVALID", path,
                    "An abstract type cannot have 'additionalProperties'");
    }
  }

  void readItems(Value items, const std::string& path) {
    node_.items = compiler_.enqueue(items, path, node_);
  }

  void readValues(Value values, const std::string& path) {
    // A map keeps the schema of its values in the field that an object uses for additional
    // properties, and leaves `allowsOthers` unset.
    node_.others = compiler_.enqueue(values, path, node_);
  }

  // The names are looked up by the linker, which knows the inherited ones.
  void readTupleOrder(Value order, const std::string& path) {
    if (is_array_of_names(order)) return;
    problems_.block("SCHEMA_TUPLE_ORDER_NOT_ARRAY", path, "'tuple' must be an array of names");
  }

  void readChoices(Value choices, const std::string& path) {
    if (!choices.isObject()) {
      problems_.block("SCHEMA_CHOICES_NOT_OBJECT", path,
                      "'choices' must be an object, not " + show(choices));
    } else if (choices.size() == 0) {
      problems_.add("SCHEMA_KEYWORD_EMPTY", path, "'choices' must not be empty");
    }
    for (const auto& [name, schema] : choices.members()) {
      // Choices are stored like properties, but their names need not be identifiers.
      node_.properties.add(name, compiler_.enqueue(schema, path_below(path, name), node_));
    }
  }

  void readSelector(Value selector, const std::string& path) {
    node_.selector = selector.asString();
    if (selector.isString()) return;
    problems_.block("SCHEMA_KEYWORD_INVALID_TYPE", path,
                    "'selector' must be a string, not " + show(selector));
  }

  void readAbstract(Value abstract, const std::string& path) {
    if (abstract.isBoolean()) return;
    problems_.add("SCHEMA_KEYWORD_INVALID_TYPE", path,
                  "'abstract' must be a boolean, not " + show(abstract));
  }

  void readBases(Value pointers, const std::string& path) {
    // The order matters: where two bases declare the same name, the linker keeps the one merged
    // first.
    for (const Value pointer : one_or_many(pointers)) {
      Node* base = compiler_.resolve(pointer, node_, path, "SCHEMA_EXTENDS_NOT_FOUND");
      // Unresolved bases are left out, so `bases` can be empty although "$extends" is present.
      if (base != nullptr) node_.bases.push_back(base);
    }
  }

  void readEncoding() {
    const Value name = node_.source["contentEncoding"];
    // The encoding is checked through a rule of the "format" keyword, whether or not the compiler
    // asserts formats. Without "contentEncoding" the rule is for base64, and its operand is the
    // missing value.
    if (const Format* encoding = find_encoding(name.isMissing() ? "base64" : name.asString())) {
      node_.rules.push_back(
          {.keyword = find_keyword("format"), .operand = name, .format = encoding});
    } else {
      problems_.block("SCHEMA_KEYWORD_INVALID_TYPE", path_below(node_.path, "contentEncoding"),
                      "Unknown encoding " + show(name));
    }
  }

  void checkCompleteness() {
    // Does nothing for types outside the families, so the calls below need no test of the type.
    const auto demand = [&](Families families, std::string_view keyword, std::string_view code) {
      if (!node_.is(families) || has(keyword)) return;
      problems_.block(code, node_.path,
                      "The type " + std::string(node_.type->name) + " needs " + quote(keyword));
    };
    demand(kChoice, "choices", "SCHEMA_CHOICE_MISSING_CHOICES");
    // A derived tuple may get its properties and their order from its base, which only the linker
    // can tell. An abstract tuple still needs properties here, but may leave the order to the
    // types that extend it.
    if (!has("$extends")) {
      demand(kTuple, "properties", "SCHEMA_TUPLE_MISSING_DEFINITION");
      if (!node_.isAbstract()) demand(kTuple, "tuple", "SCHEMA_TUPLE_MISSING_DEFINITION");
    }
    // Inside a composition, "items" and "values" may be given by another of the schemas; "choices"
    // and the parts of a tuple are demanded even there.
    if (node_.isPartial) return;
    demand(kArray | kSet, "items", "SCHEMA_ARRAY_MISSING_ITEMS");
    demand(kMap, "values", "SCHEMA_MAP_MISSING_VALUES");

    const Value properties = node_.source["properties"];
    // Properties of a wrong type are no reason for this error, as readProperties has reported
    // them. An absent keyword and an empty object both count as none.
    const bool has_none =
        properties.size() == 0 && (properties.isMissing() || properties.isObject());
    // Bases or composed schemas may supply the properties, so an empty object is accepted with
    // either.
    if (node_.is(kObject) && has_none && !has("$extends") && !is_composed(node_.source)) {
      problems_.add("SCHEMA_KEYWORD_EMPTY", node_.path, "An object needs at least one property");
    }
  }

  Node& node_;
  Compiler& compiler_;
  Problems& problems_;
};

}  // namespace

void read_shape(Node& node, Compiler& compiler) { ShapeReader(node, compiler).read(); }

}  // namespace jsonstructure
