#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LinterConfig.h"
#include "spi/Document.h"

namespace fuzz {

/// The input made valid UTF-8 and parsed as a file at `path`; nothing when it is refused.
std::optional<vostrela::spi::Document> parse_document(std::string_view input,
                                                      const std::string& path);

/// Lints the input as a file of that name, and looks every value of it up in its source map.
void lint_document(std::string_view input, std::string_view name,
                   const vostrela::core::LinterConfig& config = {});

}  // namespace fuzz
