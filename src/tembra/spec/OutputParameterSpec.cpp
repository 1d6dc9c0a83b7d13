#include "tembra/spec/OutputParameterSpec.h"

#include <limits>

namespace tembra::spec {

OutputParameterSpec OutputParameterSpec::read(const SpecNode& node) {
  const SpecNode items = node["items"];
  return {
      .name = node["name"].text(),
      .type = node["type"].oneOf({"string", "number", "integer", "boolean", "object", "array"}),
      .mapping = node["mapping"].text(),
      .value = node["value"].tree(),
      .maxLength = node["maxLength"].integer(0, std::numeric_limits<int>::max()),
      .properties = node["properties"].namedList(read),
      .items = items.isPresent() ? std::make_shared<OutputParameterSpec>(read(items)) : nullptr,
  };
}

}  // namespace tembra::spec
