/*
 * Reads an output parameter and, by calling itself for `properties` and `items`, the whole tree of
 * values below it.
 */
#include "tembra/spec/OutputParameterSpec.h"

#include <limits>
#include <utility>

namespace tembra::spec {

OutputParameterSpec OutputParameterSpec::read(const SpecNode& node) {
  const SpecNode items = node["items"];
  auto type = node["type"].oneOf({"string", "number", "integer", "boolean", "object", "array"});
  // A text is what was written: `0123` is not 83.
  const bool is_text = type == "string";
  // `is_text` is settled beforehand because the initializers run in order, and `type` has been
  // moved from by the time `value` is read.
  return {
      .name = node["name"].text(),
      .type = std::move(type),
      .mapping = node["mapping"].text(),
      .value = is_text ? node["value"].writtenTree() : node["value"].tree(),
      .maxLength = node["maxLength"].integer(0, std::numeric_limits<int>::max()),
      .properties = node["properties"].namedList(read),
      .items = items.isPresent() ? std::make_shared<OutputParameterSpec>(read(items)) : nullptr,
  };
}

}  // namespace tembra::spec
