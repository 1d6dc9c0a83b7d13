/*
 * Writes the findings as one pretty-printed JSON array, draining the writer after each finding so
 * that the report leaves in pieces.
 */
#include "core/JsonFormatter.h"

#include "core/ReportValues.h"
#include "json/Writer.h"

namespace vostrela::core {

void JsonFormatter::write(const spi::Diagnostics& diagnostics, const Sink& sink) const {
  // Picked by the severity's number, so the order matters. The agent report says "warning" where
  // this one says "warn".
  constexpr SeverityWords kWords = {"error", "warn", "info", "hint"};
  json::Writer writer(json::Layout::Pretty);
  writer.beginArray();
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    json::Builder builder;
    writer.write(builder.object({
        {"severity", builder.string(severity_word(kWords, diagnostic.severity))},
        {"message", message_value(builder, diagnostic)},
        {"code", optional_string(builder, diagnostic.code)},
        {"path", optional_string(builder, diagnostic.path)},
        {"range", range_value(builder, diagnostic.range)},
    }));
    writer.drain(sink);
  }
  writer.endArray();
  // Without findings this is the only drain, and it delivers the empty array.
  writer.drain(sink);
}

}  // namespace vostrela::core
