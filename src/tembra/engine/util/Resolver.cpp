/*
 * Walks a JSON value recursively and builds a copy in which the strings are filled from the
 * variables. A string that is one placeholder takes the variable itself, so numbers and objects
 * keep their kind; other strings are rendered to text. Checking templates is the same walk without
 * variables.
 */
#include "tembra/engine/util/Resolver.h"

#include <optional>
#include <vector>

#include "json/Builder.h"
#include "tembra/engine/util/Mustache.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

std::optional<std::string_view> sole_placeholder(std::string_view text) {
  // The two pairs of braces cannot overlap, so a text that passes has at least four characters and
  // the subtraction below cannot wrap around.
  if (!text.starts_with("{{") || !text.ends_with("}}")) return std::nullopt;
  const std::string_view name = text::trim(text.substr(2, text.size() - 4));
  // "{{a}}-{{b}}" also begins and ends with braces, but those inside show that it is a text to
  // render. A leading mark such as "#" makes it a tag, not a variable.
  const bool is_variable =
      name.find_first_of("{}") == std::string_view::npos && name.find_first_of("#^/!>&=") != 0;
  return is_variable ? std::optional(name) : std::nullopt;
}

json::Value fill(json::Builder& builder, json::Value value, json::Value variables,
                 std::size_t depth) {
  if (value.isString()) {
    const auto name = sole_placeholder(value.asString());
    if (name) return builder.copy(mustache::find(variables, *name), depth);
    return builder.string(mustache::render(value.asString(), variables));
  }
  if (value.isArray()) {
    std::vector<json::Value> elements;
    for (const json::Value element : value.elements()) {
      const json::Value filled = fill(builder, element, variables, depth + 1);
      // Keeps later elements in their positions: ["{{x}}", "b"] without x gives [null, "b"].
      elements.push_back(filled.isMissing() ? json::Value::null() : filled);
    }
    return builder.array(elements);
  }
  if (value.isObject()) {
    std::vector<json::Member> members;
    for (const auto& [name, member] : value.members()) {
      members.push_back({name, fill(builder, member, variables, depth + 1)});
    }
    return builder.object(members);
  }
  return builder.copy(value, depth);
}

}  // namespace

std::string Resolver::resolveMustacheTemplate(std::string_view text, json::Value variables) {
  return mustache::render(text, variables);
}

json::Tree Resolver::resolveValue(json::Value value, json::Value variables) {
  json::Builder builder;
  return builder.finish(fill(builder, value, variables, 0));
}

}  // namespace tembra::engine
