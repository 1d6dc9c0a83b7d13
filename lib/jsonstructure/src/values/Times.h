#pragma once

#include <string_view>

// RFC 3339.
namespace jsonstructure {

bool is_date(std::string_view text);

/// The offset may be left out, as in the language's own samples.
bool is_time(std::string_view text);

bool is_date_time(std::string_view text);

/// As in ISO 8601, units may be skipped and the seconds may have a fraction.
bool is_duration(std::string_view text);

}  // namespace jsonstructure
