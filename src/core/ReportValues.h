#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "json/Builder.h"
#include "spi/Diagnostic.h"

// What the reports share. An absent input gives the missing value, which leaves its member out.
namespace vostrela::core {

/// One report's words for ERROR, WARN, INFO and HINT.
using SeverityWords = std::array<std::string_view, 4>;

std::string_view severity_word(const SeverityWords& words, spi::Severity severity);

/// Null, not missing, when the finding has no message.
json::Value message_value(json::Builder& builder, const spi::Diagnostic& diagnostic);

json::Value range_value(json::Builder& builder, const std::optional<spi::SourceRange>& range);

}  // namespace vostrela::core
