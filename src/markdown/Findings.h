/*
 * Builds the diagnostics of the Markdown checks, one function for each severity, so that callers
 * give only code, message and range.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "spi/Diagnostic.h"

// No Markdown finding has a path.
namespace vostrela::markdown {

constexpr spi::SourceRange line_range(int line) { return {line, 1, line, 1}; }

inline constexpr spi::SourceRange kFileStart = line_range(1);

// The range may be absent, as it is for a document that has no text.
inline spi::Diagnostic error(std::string code, std::string message,
                             std::optional<spi::SourceRange> range) {
  return {spi::Severity::ERROR, std::move(code), std::move(message), std::nullopt, range};
}

inline spi::Diagnostic warning(std::string code, std::string message,
                               std::optional<spi::SourceRange> range) {
  return {spi::Severity::WARN, std::move(code), std::move(message), std::nullopt, range};
}

// Unlike the two functions above, this one demands a range.
inline spi::Diagnostic info(std::string code, std::string message, spi::SourceRange range) {
  return {spi::Severity::INFO, std::move(code), std::move(message), std::nullopt, range};
}

}  // namespace vostrela::markdown
