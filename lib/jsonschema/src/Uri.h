#pragma once

#include <optional>
#include <string>
#include <string_view>

// URI references (RFC 3986), as leniently as published schemas need.
namespace jsonschema {

struct UriReference {
  explicit UriReference(std::string_view text);

  /// What comes before the "#".
  std::string_view address;
  /// Percent-decoded, unless its encoding is malformed.
  std::string fragment;
};

/// The absolute form of an address; nothing when it or the base is malformed.
std::optional<std::string> resolve_uri(const std::string& base, std::string_view address);

}  // namespace jsonschema
