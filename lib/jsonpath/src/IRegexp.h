#pragma once

#include <optional>
#include <string_view>

#include "regex/Pattern.h"

namespace jsonpath {

/// Nothing when the source is not an I-Regexp (RFC 9485). "^" and "$" are anchors, as they become
/// under that standard's own mapping to ECMA-262.
std::optional<regex::Pattern> compile_i_regexp(std::string_view source);

}  // namespace jsonpath
