#include "tembra/engine/exposes/InputParameters.h"

#include "errors/Errors.h"
#include "tembra/engine/util/OptionalValues.h"
#include "tembra/engine/util/ParameterTypes.h"

namespace tembra::engine {

InputParameters::InputParameters(std::span<const spec::InputParameterSpec> specs) {
  for (const spec::InputParameterSpec& spec : specs) {
    Parameter& parameter = parameters_.emplace_back(&spec);
    if (spec.pattern) parameter.pattern.emplace(*spec.pattern, regex::Dialect::Ecma262);
  }
}

void InputParameters::check(json::Value arguments) const {
  for (const json::Member& argument : arguments.members()) {
    if (!find(argument.name)) {
      throw errors::InvalidArgumentError("Unknown argument: " + std::string(argument.name));
    }
  }
  for (const Parameter& parameter : parameters_) parameter.check(arguments[parameter.spec->name]);
}

json::Tree InputParameters::schema() const {
  json::Builder builder;
  std::vector<json::Member> properties;
  std::vector<json::Value> required;
  for (const Parameter& parameter : parameters_) {
    const spec::InputParameterSpec& spec = *parameter.spec;
    const json::Value property = builder.object({
        {"type", optional_value(builder, spec.type)},
        {"description", optional_value(builder, spec.description)},
        {"pattern", optional_value(builder, spec.pattern)},
    });
    properties.push_back({spec.name, property});
    if (spec.required) required.push_back(builder.string(spec.name));
  }
  return builder.finish(builder.object({
      {"type", builder.string("object")},
      {"properties", builder.object(properties)},
      {"required", required.empty() ? json::Value() : builder.array(required)},
      {"additionalProperties", json::Value::boolean(false)},
  }));
}

json::Value InputParameters::fromText(json::Builder& builder, std::string_view name,
                                      std::string_view text) const {
  const Parameter* parameter = find(name);
  if (parameter && parameter->spec->type.value_or("string") != "string") {
    const json::Tree read = read_typed_text(text);
    if (has_type(read.root(), *parameter->spec->type)) return builder.copy(read.root());
  }
  return builder.string(text);
}

void InputParameters::Parameter::check(json::Value value) const {
  if (value.isMissing()) {
    if (!spec->required) return;
    throw errors::InvalidArgumentError("Missing required argument: " + spec->name);
  }
  if (spec->type && !has_type(value, *spec->type)) {
    throw errors::InvalidArgumentError("Argument " + spec->name + " must be of type " +
                                       *spec->type);
  }
  if (pattern && value.isString() && !pattern->search(value.asString())) {
    throw errors::InvalidArgumentError("Argument " + spec->name + " must match " + *spec->pattern);
  }
}

const InputParameters::Parameter* InputParameters::find(std::string_view name) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.spec->name == name) return &parameter;
  }
  return nullptr;
}

}  // namespace tembra::engine
