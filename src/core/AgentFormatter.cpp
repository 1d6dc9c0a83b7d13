#include "core/AgentFormatter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ReportValues.h"
#include "json/Writer.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::core {

using json::Value;
using spi::Severity;

std::string AgentFormatter::format(const spi::Diagnostics& diagnostics) const {
  constexpr SeverityWords kWords = {"error", "warning", "info", "hint"};
  json::Builder builder;
  std::vector<Value> items;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    items.push_back(builder.object({
        {"severity", builder.string(severity_word(kWords, diagnostic.severity))},
        {"path", optional_string(builder, diagnostic.path)},
        {"rule", optional_string(builder, diagnostic.code)},
        {"message", message_value(builder, diagnostic)},
        {"suggestion", optional_string(builder, deriveSuggestion(diagnostic))},
        {"range", range_value(builder, diagnostic.range)},
    }));
  }
  const Value listed = builder.array(items);

  const auto count = [&](Severity severity) {
    return std::ranges::count(diagnostics, severity, &spi::Diagnostic::severity);
  };
  const Value summary = builder.object({
      {"errors", Value::integer(count(Severity::ERROR))},
      {"warnings", Value::integer(count(Severity::WARN))},
      {"info", Value::integer(count(Severity::INFO) + count(Severity::HINT))},
  });

  const auto report = [&](Value tokens) {
    return json::write_pretty(
        builder.object({{"diagnostics", listed}, {"summary", summary}, {"tokens", tokens}}));
  };
  // The estimate measures the report without its own member.
  const auto length = static_cast<std::int64_t>(text::utf16_length(report(Value())));
  return report(Value::integer((length + 3) / 4));
}

std::optional<std::string> AgentFormatter::deriveSuggestion(const spi::Diagnostic& diagnostic) {
  if (!diagnostic.code || !diagnostic.message) return std::nullopt;
  const std::string& message = *diagnostic.message;
  const auto says = [&](std::string_view word) { return message.find(word) != std::string::npos; };
  if (says("must not") || says("should not")) return "Fix: " + message;
  if (says("missing") || says("Missing")) return "Add the " + extractSubject(message);
  if (says("invalid") || says("Invalid")) return "Correct the " + extractSubject(message);
  return std::nullopt;
}

std::string AgentFormatter::extractSubject(std::string_view message) {
  const std::size_t colon = message.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == message.size()) {
    return text::to_lower(message);
  }
  return std::string(text::trim(message.substr(colon + 1)));
}

}  // namespace vostrela::core
