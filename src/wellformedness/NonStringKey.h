#pragma once

#include <string_view>

namespace vostrela::wellformedness {

/// True for "true", "false", "null" and anything that reads as a floating-point literal.
bool isNonStringKey(std::string_view key);

}  // namespace vostrela::wellformedness
