#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/Value.h"

// How the built-in functions read their values and options.
namespace vostrela::ruleset::functions {

inline bool is_nullish(json::Value value) { return value.isMissing() || value.isNull(); }

/// A scalar's text form, [a, b] for a list and {a=1, b=2} for a map.
std::string option_text(json::Value option);

/// The text of an option of any kind.
std::optional<std::string> string_option(json::Value options, std::string_view key);

/// A number narrowed to 32 bits, or a text that is such an integer; nothing for the rest.
std::optional<std::int32_t> int_option(json::Value options, std::string_view key);

/// An integer keeps its low bits; a decimal is truncated and limited to the range.
std::int64_t to_int64(json::Value number);

}  // namespace vostrela::ruleset::functions
