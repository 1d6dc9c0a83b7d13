#pragma once

#include <string>
#include <string_view>

#include "regex/Pattern.h"

namespace regex {

/// Rewrites what PCRE2 would reject or read otherwise than the dialect does.
std::string to_pcre2(std::string_view source, Dialect dialect);

}  // namespace regex
