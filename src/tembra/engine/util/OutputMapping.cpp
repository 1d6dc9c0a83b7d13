/*
 * Turns the last step's output into the operation's answer by walking a tree of compiled shapes.
 * Construction compiles the specs once and checks templates, paths and types, so that an unusable
 * one fails before a run. Each call then makes its own Run, which holds the builder and the
 * budget, while the shapes are read and not changed. For each shape a run picks a source value,
 * bends it to the declared type and copies the result into the builder, recursing for properties
 * and items.
 */
#include "tembra/engine/util/OutputMapping.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "errors/Errors.h"
#include "json/Budget.h"
#include "json/Builder.h"
#include "jsonpath/Query.h"
#include "tembra/engine/util/JsonPaths.h"
#include "tembra/engine/util/Mustache.h"
#include "tembra/engine/util/ParameterTypes.h"
#include "tembra/engine/util/Resolver.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

using json::Value;
using Spec = spec::OutputParameterSpec;

// Counts characters, not bytes: a limit of 3 on "naïve" keeps "naï", which is 4 bytes. The result
// borrows the input's bytes, so it has to be copied before they go.
Value applyMaxLengthIfNeeded(const Spec& spec, Value value) {
  if (!spec.maxLength || !value.isString()) return value;
  std::string_view rest = value.asString();
  for (int count = 0; count < *spec.maxLength && !rest.empty(); ++count) {
    rest.remove_prefix(text::first_character(rest).size);
  }
  return Value::borrowed({value.asString().data(), rest.data()});
}

}  // namespace

struct OutputMapping::Shape {
  explicit Shape(const Spec& source) : spec(source), type(source.type.value_or("")) {
    Resolver::checkTemplates(spec.value.root());
    if (spec.mapping) query.emplace(fixJsonPathWithSpaces(*spec.mapping));
    properties = named(spec.properties);
    if (spec.items) items = std::make_unique<Shape>(*spec.items);
    // Having both properties and items fails here: the first sets the type to "object", which the
    // second then finds in conflict with "array".
    if (!properties.empty()) implyType("object");
    if (items) implyType("array");
  }

  static std::vector<Shape> named(std::span<const Spec> specs) {
    std::vector<Shape> shapes;
    for (const Spec& property : specs) {
      if (!property.name) throw errors::InvalidArgumentError("An output parameter needs a name");
      shapes.emplace_back(property);
    }
    return shapes;
  }

  void implyType(const std::string& implied) {
    if (!type.empty() && type != implied) {
      throw errors::InvalidArgumentError(label() + " has the shape of an " + implied +
                                         " but the type " + type);
    }
    type = implied;
  }

  std::string label() const {
    return spec.name ? "Output parameter " + *spec.name : "An output parameter";
  }

  const Spec& spec;
  // Empty when it is neither declared nor implied; the value found then decides the form.
  std::string type;
  std::optional<jsonpath::Query> query;
  std::vector<Shape> properties;
  std::unique_ptr<Shape> items;
};

/// Makes one answer. Selections may overlap, so it can be far larger than what it is made from.
class OutputMapping::Run {
 public:
  explicit Run(Value variables) : variables_(variables) {}

  json::Tree answer(std::span<const Shape> shapes, Value output) {
    // Looking at the first shape is enough: several shapes have all passed through named(), so one
    // without a name stands alone.
    const Shape& first = shapes.front();
    return builder_.finish(first.spec.name ? object(shapes, output, 0)
                                           : resolveOutputMappings(first, output, 0));
  }

 private:
  Value resolveOutputMappings(const Shape& shape, Value current, std::size_t depth) {
    const Spec& spec = shape.spec;
    // Declared out here because `current` may point into it until the result is copied.
    json::Tree filled;
    if (!spec.value.root().isMissing()) {
      filled = Resolver::resolveValue(spec.value.root(), variables_);
      current = filled.root();
    } else if (!shape.query && spec.name) {
      // An object that is not there by its name only groups its properties.
      const Value member = current[*spec.name];
      // Given {"id": 7}, a parameter "user" with the property "id" keeps the whole object as its
      // source and gives {"user": {"id": 7}}. Without properties the missing member is taken, and
      // becomes null or an empty array.
      if (!member.isMissing() || shape.properties.empty()) current = member;
    }
    if (!shape.query || current.isMissing()) return shaped(shape, current, depth);

    const std::vector<Value> matches = shape.query->select(current);
    // For $.items[*].id an untyped or array shape gathers all matches, while a "string" shape
    // takes the first. A singular path skips this, so that an array it finds is not wrapped in a
    // second one.
    const bool wants_all = shape.type.empty() || shape.type == "array";
    if (wants_all && !shape.query->isSingular()) return array(shape, matches, depth);
    return shaped(shape, matches.empty() ? Value() : matches.front(), depth);
  }

  Value shaped(const Shape& shape, Value value, std::size_t depth) {
    budget_.spend(0);
    // Comes before the type checks, so null is accepted whatever type is declared.
    if (value.isMissing() || value.isNull()) {
      return shape.type == "array" ? builder_.array({}) : Value::null();
    }
    if (value.isArray() && shape.type.empty()) return array(shape, value.elements(), depth);
    // XML cannot tell a list of one from its element.
    if (shape.type == "array") {
      return array(shape, value.isArray() ? value.elements() : std::span(&value, 1), depth);
    }
    if (!shape.properties.empty()) return object(shape.properties, value, depth);
    if (shape.type.empty()) return copy(applyMaxLengthIfNeeded(shape.spec, value), depth);
    return typed(shape, value, depth);
  }

  /// Tables and XML have only texts, so a text is read as the number or the flag that is declared.
  Value typed(const Shape& shape, Value value, std::size_t depth) {
    if (shape.type == "string") {
      const std::string text = mustache::text_of(value);
      return copy(applyMaxLengthIfNeeded(shape.spec, Value::borrowed(text)), depth);
    }
    json::Tree read;
    if (value.isString()) {
      if (text::is_blank(value.asString())) return Value::null();
      // With the type "number", "42" becomes 42; "abc" spells no JSON, so the value is missing and
      // the check below throws.
      read = read_typed_text(value.asString());
      value = read.root();
    }
    if (!has_type(value, shape.type)) {
      throw errors::RuntimeError(shape.label() + " is not of type " + shape.type);
    }
    return copy(value, depth);
  }

  Value object(std::span<const Shape> properties, Value source, std::size_t depth) {
    std::vector<json::Member> members;
    for (const Shape& property : properties) {
      members.push_back({*property.spec.name, resolveOutputMappings(property, source, depth + 1)});
    }
    return builder_.object(members);
  }

  Value array(const Shape& shape, std::span<const Value> sources, std::size_t depth) {
    // Here maxLength counts elements: a limit of 2 on five sources keeps the first two, and does
    // not shorten the strings in them.
    const std::size_t limit = shape.spec.maxLength ? *shape.spec.maxLength : sources.size();
    std::vector<Value> elements;
    for (const Value source : sources.first(std::min(limit, sources.size()))) {
      elements.push_back(shape.items ? resolveOutputMappings(*shape.items, source, depth + 1)
                                     : copy(source, depth + 1));
    }
    return builder_.array(elements);
  }

  Value copy(Value value, std::size_t depth) {
    payFor(value);
    return builder_.copy(value, depth);
  }

  // Walks the whole value before it is copied, charging for names and texts: the member of {"id":
  // "ab"} spends 4.
  void payFor(Value value, std::string_view name = {}) {
    budget_.spend(name.size() + value.asString().size());
    for (const Value element : value.elements()) payFor(element);
    for (const json::Member& member : value.members()) payFor(member.value, member.name);
  }

  Value variables_;
  json::Builder builder_;
  json::Budget budget_;
};

OutputMapping::OutputMapping(std::span<const Spec> parameters) {
  if (parameters.size() == 1) {
    shapes_.emplace_back(parameters.front());
  } else {
    shapes_ = Shape::named(parameters);
  }
}

// Defined here, where Shape is complete, because the header just declares it.
OutputMapping::OutputMapping(OutputMapping&&) = default;
OutputMapping::~OutputMapping() = default;

json::Tree OutputMapping::applyOutputMappings(Value output, Value variables) const {
  return Run(variables).answer(shapes_, output);
}

}  // namespace tembra::engine
