#pragma once

#include <string>
#include <string_view>

#include "json/Value.h"

// JSON Pointer (RFC 6901).
namespace json {

/// Appends "/" and the escaped name.
void append_to_pointer(std::string& pointer, std::string_view name);

/// The missing value when the pointer is malformed or leads nowhere.
Value resolve_pointer(Value root, std::string_view pointer);

}  // namespace json
