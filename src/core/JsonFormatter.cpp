#include "core/JsonFormatter.h"

#include <vector>

#include "core/ReportValues.h"
#include "json/Writer.h"

namespace vostrela::core {

std::string JsonFormatter::format(const spi::Diagnostics& diagnostics) const {
  constexpr SeverityWords kWords = {"error", "warn", "info", "hint"};
  json::Builder builder;
  std::vector<json::Value> items;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    items.push_back(builder.object({
        {"severity", builder.string(severity_word(kWords, diagnostic.severity))},
        {"message", message_value(builder, diagnostic)},
        {"code", optional_string(builder, diagnostic.code)},
        {"path", optional_string(builder, diagnostic.path)},
        {"range", range_value(builder, diagnostic.range)},
    }));
  }
  return json::write_pretty(builder.array(items));
}

}  // namespace vostrela::core
