#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/LinterConfig.h"
#include "spi/Document.h"

namespace fuzz {

/// Puts the content in a file of that name, in a folder of this process, and returns its path.
std::string write_scratch_file(std::string_view name, std::string_view content);

/// The input made valid UTF-8 and parsed as a file at `path`; nothing when it is refused.
std::optional<vostrela::spi::Document> parse_document(std::string_view input,
                                                      const std::string& path);

/// Lints the input as a file of that name, and looks every value of it up in its source map.
void lint_document(std::string_view input, std::string_view name,
                   const vostrela::core::LinterConfig& config = {});

}  // namespace fuzz
