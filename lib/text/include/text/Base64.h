#pragma once

#include <optional>
#include <string>
#include <string_view>

// RFC 4648.
namespace text {

enum class Base64 {
  Standard,  ///< Padded.
  Url,       ///< With "-" and "_"; written without padding and read with or without.
};

std::string base64_encode(std::string_view bytes, Base64 form = Base64::Standard);

/// Nothing for text that is not of that form.
std::optional<std::string> base64_decode(std::string_view text, Base64 form = Base64::Standard);

}  // namespace text
