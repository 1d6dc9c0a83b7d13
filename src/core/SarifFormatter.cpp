#include "core/SarifFormatter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/ReportValues.h"
#include "json/Writer.h"
#include "text/StringSet.h"

namespace vostrela::core {
namespace {

using json::Value;

constexpr std::string_view kSchemaLocation =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/sarif-schema-2.1.0.json";
constexpr SeverityWords kLevels = {"error", "warning", "note", "note"};

Value text_object(json::Builder& builder, std::string_view text) {
  return builder.object({{"text", builder.string(text)}});
}

// SARIF counts lines and columns from 1 and allows nothing below.
std::optional<spi::SourceRange> to_region(const std::optional<spi::SourceRange>& range) {
  if (!range) return std::nullopt;
  const auto convert = [&](std::int64_t number) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        number + (range->zeroBased ? 1 : 0), 1, std::numeric_limits<std::int32_t>::max()));
  };
  return spi::SourceRange{convert(range->startLine), convert(range->startColumn),
                          convert(range->endLine), convert(range->endColumn)};
}

Value locations(json::Builder& builder, const spi::Diagnostic& diagnostic) {
  if (!diagnostic.path && !diagnostic.range) return {};
  // SARIF requires an artifactLocation beside a region, but accepts an empty one.
  const Value physical = builder.object({
      {"artifactLocation", builder.object({{"uri", optional_string(builder, diagnostic.path)}})},
      {"region", range_value(builder, to_region(diagnostic.range))},
  });
  return builder.array({builder.object({{"physicalLocation", physical}})});
}

}  // namespace

std::string SarifFormatter::format(const spi::Diagnostics& diagnostics) const {
  json::Builder builder;
  text::StringSet rule_ids;
  std::vector<Value> rules;
  std::vector<Value> results;
  for (const spi::Diagnostic& diagnostic : diagnostics) {
    const std::string id =
        diagnostic.code ? *diagnostic.code : "rule-" + std::to_string(results.size());
    const Value id_value = builder.string(id);
    // SARIF requires distinct rule descriptors, and a string as the text of a message.
    if (rule_ids.insert(id).isNew) {
      rules.push_back(builder.object({
          {"id", id_value},
          {"shortDescription", diagnostic.code ? text_object(builder, id) : Value()},
      }));
    }
    results.push_back(builder.object({
        {"ruleId", id_value},
        {"level", builder.string(severity_word(kLevels, diagnostic.severity))},
        {"message", text_object(builder, diagnostic.message ? *diagnostic.message : id)},
        {"locations", locations(builder, diagnostic)},
    }));
  }

  const Value driver = builder.object({
      {"name", builder.string("vostrela")},
      {"version", builder.string("0.1.0")},
      {"rules", builder.array(rules)},
  });
  const Value run = builder.object({
      {"tool", builder.object({{"driver", driver}})},
      {"results", builder.array(results)},
  });
  return json::write_pretty(builder.object({
      {"version", builder.string("2.1.0")},
      {"$schema", builder.string(kSchemaLocation)},
      {"runs", builder.array({run})},
  }));
}

}  // namespace vostrela::core
