/*
 * Streams the findings as one pretty-printed JSON object: the "diagnostics" array, then the
 * "summary" counts, then a "tokens" figure. Each finding is built, written and drained before the
 * next one starts. On its way to the sink each piece is also measured, and that running length
 * gives the token figure, which is why "tokens" has to come last.
 */
#include "core/AgentFormatter.h"

#include <algorithm>
#include <cstdint>

#include "core/ReportValues.h"
#include "json/Writer.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::core {
namespace {

using json::Value;
using spi::Severity;

Value item(json::Builder& builder, const spi::Diagnostic& diagnostic) {
  constexpr SeverityWords kWords = {"error", "warning", "info", "hint"};
  return builder.object({
      {"severity", builder.string(severity_word(kWords, diagnostic.severity))},
      {"path", optional_string(builder, diagnostic.path)},
      {"rule", optional_string(builder, diagnostic.code)},
      {"message", message_value(builder, diagnostic)},
      {"suggestion", optional_string(builder, AgentFormatter::deriveSuggestion(diagnostic))},
      {"range", range_value(builder, diagnostic.range)},
  });
}

// Hints have no count of their own: two infos and one hint give "info": 3.
Value summary(json::Builder& builder, const spi::Diagnostics& diagnostics) {
  const auto count = [&](Severity severity) {
    return std::ranges::count(diagnostics, severity, &spi::Diagnostic::severity);
  };
  return builder.object({
      {"errors", Value::integer(count(Severity::ERROR))},
      {"warnings", Value::integer(count(Severity::WARN))},
      {"info", Value::integer(count(Severity::INFO) + count(Severity::HINT))},
  });
}

}  // namespace

void AgentFormatter::write(const spi::Diagnostics& diagnostics, const Sink& sink) const {
  // The estimate measures the report as if it ended before that member.
  std::int64_t length = std::ssize(std::string_view("\n}"));
  const auto measure = [&](std::string_view piece) {
    length += static_cast<std::int64_t>(text::utf16_length(piece));
    sink(piece);
  };

  json::Writer writer(json::Layout::Pretty);
  writer.beginObject();
  writer.beginMember("diagnostics");
  writer.beginArray();
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    json::Builder builder;
    writer.write(item(builder, diagnostic));
    writer.drain(measure);
  }
  writer.endArray();
  json::Builder builder;
  writer.writeMember("summary", summary(builder, diagnostics));
  writer.drain(measure);
  // Four UTF-16 units count as one token, rounded up: a length of 8 gives 11 / 4 = 2, a length of
  // 9 gives 12 / 4 = 3. The summary must be drained before this line, or its length would be left
  // out.
  writer.writeMember("tokens", Value::integer((length + 3) / 4));
  writer.endObject();
  writer.drain(sink);
}

// The order of the tests decides: "name must not be missing" becomes "Fix: ..." and never reaches
// the "missing" test.
std::optional<std::string> AgentFormatter::deriveSuggestion(const spi::Diagnostic& diagnostic) {
  if (!diagnostic.code || !diagnostic.message) return std::nullopt;
  const std::string& message = *diagnostic.message;
  const auto says = [&](std::string_view word) { return message.find(word) != std::string::npos; };
  if (says("must not") || says("should not")) return "Fix: " + message;
  if (says("missing") || says("Missing")) return "Add the " + extractSubject(message);
  if (says("invalid") || says("Invalid")) return "Correct the " + extractSubject(message);
  return std::nullopt;
}

// Takes what follows the first colon, so "Missing property: Name" gives "Name". Without a colon,
// or with one at either end, the whole message is lowered: "Missing name" leads to "Add the
// missing name".
std::string AgentFormatter::extractSubject(std::string_view message) {
  const std::size_t colon = message.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == message.size()) {
    return text::to_lower(message);
  }
  return std::string(text::trim(message.substr(colon + 1)));
}

}  // namespace vostrela::core
