#pragma once

#include <string_view>

namespace jsonstructure {

/// A named syntax of strings.
struct Format {
  std::string_view name;
  bool (*accepts)(std::string_view text);
  std::string_view code;
};

/// What "format" and "contentEncoding" may name; null for any other name.
const Format* find_format(std::string_view name);
const Format* find_encoding(std::string_view name);

/// RFC 9562.
bool is_uuid(std::string_view text);

/// RFC 6901, also as a URI fragment.
bool is_json_pointer(std::string_view text);

bool is_identifier(std::string_view text);

}  // namespace jsonstructure
