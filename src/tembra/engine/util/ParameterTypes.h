#pragma once

#include <string>
#include <string_view>

#include "json/Compare.h"
#include "json/Readers.h"

// The `type` of input and output parameters.
namespace tembra::engine {

inline bool has_type(json::Value value, std::string_view type) {
  if (type == "string") return value.isString();
  if (type == "number") return value.isNumber();
  if (type == "integer") return json::is_whole_number(value);
  if (type == "boolean") return value.isBoolean();
  return type == "object" ? value.isObject() : value.isArray();
}

/// The value that a text spells in JSON, or the missing value.
inline json::Tree read_typed_text(std::string_view text) {
  try {
    return json::read_whole_json(std::string(text));
  } catch (const json::ParseError&) {
    return {};
  }
}

}  // namespace tembra::engine
