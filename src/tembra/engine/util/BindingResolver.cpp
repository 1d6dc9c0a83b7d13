/*
 * Collects the values that bindings promise and fills them into secrets. resolve takes each
 * binding's keys from its file, or from the execution context when it has none, and gives one
 * object of them all; resolveSecret renders a template with such an object. The messages worded
 * here name keys, not values, since the values are secrets.
 */
#include "tembra/engine/util/BindingResolver.h"

#include <algorithm>
#include <vector>

#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "tembra/engine/util/templates/Mustache.h"

namespace tembra::engine {

json::Tree BindingResolver::resolve(std::span<const std::shared_ptr<spec::BindingSpec>> bindings,
                                    const spec::ExecutionContext& context) {
  json::Builder builder;
  std::vector<json::Member> members;
  for (const auto& binding : bindings) {
    // Lives for one pass only, so the values are copied into the builder, which outlasts it.
    const json::Tree source =
        binding->file ? resolveFileBinding(*binding) : resolveRuntimeBinding(*binding, context);
    for (const std::string& key : binding->keys) {
      const json::Value value = source.root()[key];
      if (value.isMissing() || value.isNull()) {
        throw errors::InvalidArgumentError("Binding key " + key + " is missing from " +
                                           binding->file.value_or("the environment"));
      }
      // Letting one win would send a secret to the API that the other is meant for.
      const auto earlier = std::ranges::find(members, key, &json::Member::name);
      // The same key may come from two bindings as long as the values are equal.
      if (earlier != members.end() && earlier->value != value) {
        throw errors::InvalidArgumentError("Binding key " + key + " has two different values");
      }
      members.push_back({key, builder.copy(value, 1)});
    }
  }
  return builder.finish(builder.object(members));
}

std::string BindingResolver::resolveSecret(std::string_view text, json::Value bindings,
                                           const std::string& what) {
  std::vector<std::string> keys;
  try {
    keys = mustache::variable_names(text);
  } catch (const errors::RuntimeError&) {
    throw errors::InvalidArgumentError(what + " is not a valid template");
  }
  // Tested before rendering, as an empty value could hide in other text: with an empty token,
  // "Bearer {{token}}" would give "Bearer ", which the test for an empty result lets through.
  for (const std::string& key : keys) {
    if (mustache::text_of(mustache::find(bindings, key)).empty()) {
      throw errors::InvalidArgumentError(what + " needs " + key + ", which is unbound or empty");
    }
  }
  std::string secret = mustache::render(text, bindings);
  if (secret.empty()) throw errors::InvalidArgumentError(what + " is empty");
  return secret;
}

// Needs binding.file to be set, which resolve tests first.
json::Tree BindingResolver::resolveFileBinding(const spec::BindingSpec& binding) {
  const std::string failed = "Cannot read the binding file " + *binding.file + ": ";
  try {
    return parseFileContent(io::read_utf8_file(*binding.file));
  } catch (const errors::IoError& failure) {
    // Attaches the reading error as the cause, which the parse error below does not get.
    throw errors::IoError(failed + errors::describe(failure), std::current_exception());
  } catch (const json::ParseError&) {
    // The reader's message may quote the text.
    throw errors::IoError(failed + "it is neither YAML nor JSON");
  }
}

json::Tree BindingResolver::resolveRuntimeBinding(const spec::BindingSpec& binding,
                                                  const spec::ExecutionContext& context) {
  json::Builder builder;
  std::vector<json::Member> members;
  for (const std::string& key : binding.keys) {
    // An unset variable is left out and is no error here: resolve finds the key missing and names
    // the environment.
    if (const auto value = context.getVariable(key))
      members.push_back({key, builder.string(*value)});
  }
  return builder.finish(builder.object(members));
}

// Not all JSON is YAML 1.1: tabs and surrogate escapes are not. The values are secrets and names,
// so 0123 stays 0123.
json::Tree BindingResolver::parseFileContent(const std::string& content) {
  try {
    // JSON goes first; a parse error from the YAML reader escapes to resolveFileBinding, which
    // turns it into an IoError.
    return json::read_whole_json_as_written(content);
  } catch (const json::ParseError&) {
    return json::read_yaml_as_written(content);
  }
}

}  // namespace tembra::engine
