/*
 * Builds the pieces that several reports have in common: the severity's word, the message and the
 * range.
 */
#include "core/ReportValues.h"

namespace vostrela::core {

using json::Value;

std::string_view severity_word(const SeverityWords& words, spi::Severity severity) {
  // The enumeration's values must run from 0 to 3 in the order of the words.
  return words[static_cast<std::size_t>(severity)];
}

Value message_value(json::Builder& builder, const spi::Diagnostic& diagnostic) {
  return diagnostic.message ? builder.string(*diagnostic.message) : Value::null();
}

// The numbers go out as stored; a report that needs another base converts them first.
Value range_value(json::Builder& builder, const std::optional<spi::SourceRange>& range) {
  if (!range) return {};
  return builder.object({
      {"startLine", Value::integer(range->startLine)},
      {"startColumn", Value::integer(range->startColumn)},
      {"endLine", Value::integer(range->endLine)},
      {"endColumn", Value::integer(range->endColumn)},
  });
}

}  // namespace vostrela::core
