/*
 * Reads one parameter's mapping: only `name` must be there, a missing `required` means false, and
 * the value is kept both as YAML types it and as written.
 */
#include "tembra/spec/InputParameterSpec.h"

namespace tembra::spec {

InputParameterSpec InputParameterSpec::read(const SpecNode& node) {
  return {
      .name = node["name"].requiredText(),
      .type = node["type"].oneOf({"string", "number", "integer", "boolean", "object", "array"}),
      .description = node["description"].text(),
      .pattern = node["pattern"].text(),
      .in = node["in"].oneOf({"path", "query", "header", "body"}),
      .required = node["required"].flag().value_or(false),
      .value = node["value"].tree(),
      .writtenValue = node["value"].writtenTree(),
  };
}

}  // namespace tembra::spec
