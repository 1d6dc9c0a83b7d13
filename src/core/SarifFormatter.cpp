/*
 * Writes a SARIF log with a single run: the version and schema, then the tool with its rules, then
 * the results. The findings are walked twice, once to collect the rules and once to write the
 * results. Both walks derive a finding's id from its code or its position, which is what ties a
 * result to its rule. The tool section is built whole, whereas results are drained one by one.
 */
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
// SARIF has no level for hints, so they share "note" with infos.
constexpr SeverityWords kLevels = {"error", "warning", "note", "note"};

Value text_object(json::Builder& builder, std::string_view text) {
  return builder.object({{"text", builder.string(text)}});
}

// SARIF counts lines and columns from 1 and allows nothing below.
std::optional<spi::SourceRange> to_region(const std::optional<spi::SourceRange>& range) {
  if (!range) return std::nullopt;
  // The sum is made in 64 bits so that adding 1 cannot overflow before the clamp. A zero-based 0
  // becomes 1, and a one-based 0 is raised to 1 as well.
  const auto convert = [&](std::int64_t number) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        number + (range->zeroBased ? 1 : 0), 1, std::numeric_limits<std::int32_t>::max()));
  };
  return spi::SourceRange{convert(range->startLine), convert(range->startColumn),
                          convert(range->endLine), convert(range->endColumn)};
}

Value locations(json::Builder& builder, const spi::Diagnostic& diagnostic) {
  // With neither a path nor a range the missing value is returned, and the result has no
  // "locations" member.
  if (!diagnostic.path && !diagnostic.range) return {};
  // SARIF requires an artifactLocation beside a region, but accepts an empty one.
  const Value physical = builder.object({
      {"artifactLocation", builder.object({{"uri", optional_string(builder, diagnostic.path)}})},
      {"region", range_value(builder, to_region(diagnostic.range))},
  });
  return builder.array({builder.object({{"physicalLocation", physical}})});
}

// The position is the index among all findings, not just those without a code: a finding without
// one at index 3 gets "rule-3".
std::string rule_id(const spi::Diagnostic& diagnostic, std::size_t position) {
  return diagnostic.code ? *diagnostic.code : "rule-" + std::to_string(position);
}

Value tool(json::Builder& builder, const spi::Diagnostics& diagnostics) {
  text::StringSet ids;
  std::vector<Value> rules;
  for (std::size_t position = 0; position < diagnostics.size(); ++position) {
    const std::string id = rule_id(diagnostics[position], position);
    // SARIF requires distinct rule descriptors.
    if (!ids.insert(id).isNew) continue;
    // A made-up id gets no description, since it would say nothing about the rule.
    rules.push_back(builder.object({
        {"id", builder.string(id)},
        {"shortDescription", diagnostics[position].code ? text_object(builder, id) : Value()},
    }));
  }
  const Value driver = builder.object({
      {"name", builder.string("vostrela")},
      {"version", builder.string("0.1.0")},
      {"rules", builder.array(rules)},
  });
  return builder.object({{"driver", driver}});
}

// A finding at index 2 with neither code nor message gets "rule-2" both as its rule and as its
// text.
Value result(json::Builder& builder, const spi::Diagnostic& diagnostic, const std::string& id) {
  return builder.object({
      {"ruleId", builder.string(id)},
      {"level", builder.string(severity_word(kLevels, diagnostic.severity))},
      // SARIF requires a string here.
      {"message", text_object(builder, diagnostic.message ? *diagnostic.message : id)},
      {"locations", locations(builder, diagnostic)},
  });
}

}  // namespace

void SarifFormatter::write(const spi::Diagnostics& diagnostics, const Sink& sink) const {
  json::Builder head;
  json::Writer writer(json::Layout::Pretty);
  writer.beginObject();
  writer.writeMember("version", head.string("2.1.0"));
  writer.writeMember("$schema", head.string(kSchemaLocation));
  writer.beginMember("runs");
  writer.beginArray();
  writer.beginObject();
  writer.writeMember("tool", tool(head, diagnostics));
  writer.beginMember("results");
  writer.beginArray();
  // Must pass the same positions as the walk in tool(), or results would name rules that are not
  // listed.
  for (std::size_t position = 0; position < diagnostics.size(); ++position) {
    json::Builder builder;
    writer.write(result(builder, diagnostics[position], rule_id(diagnostics[position], position)));
    writer.drain(sink);
  }
  // Closes the results, the run, the list of runs and the log, in that order.
  writer.endArray();
  writer.endObject();
  writer.endArray();
  writer.endObject();
  writer.drain(sink);
}

}  // namespace vostrela::core
