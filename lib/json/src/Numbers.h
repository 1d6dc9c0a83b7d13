#pragma once

#include <string>
#include <string_view>

namespace json {

/// The nearest double of a decimal literal; infinity or zero when it is out of range.
double parse_double(std::string_view literal);

/// The shortest digits that read back as the value: plain (0.25, 1.0) from 10^-3 up to 10^7,
/// scientific (1.0E7, 1.5E-4) otherwise; "NaN", "Infinity" and "-Infinity" for the rest.
std::string format_double(double value);

}  // namespace json
