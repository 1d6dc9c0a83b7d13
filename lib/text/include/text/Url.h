#pragma once

#include <optional>
#include <string>
#include <string_view>

// The pieces of RFC 3986 that need no whole parser.
namespace text {

/// Whether a scheme and ":" come first. A single letter is a drive, not a scheme.
bool starts_with_scheme(std::string_view reference);

/// Replaces each "%XX" by its byte, so the result need not be UTF-8. Nothing for a malformed "%".
std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space = false);

/// Encodes every byte but the letters, the digits and "-._~".
std::string percent_encode(std::string_view text);

}  // namespace text
