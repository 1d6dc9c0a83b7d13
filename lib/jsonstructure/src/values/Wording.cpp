/*
 * Turns names and JSON values into short pieces of text for messages. show_all joins what show
 * returns for each value, and a common limit on excerpts keeps long strings short.
 */
#include "values/Wording.h"

#include <algorithm>

#include "json/Writer.h"
#include "text/Utf8.h"

namespace jsonstructure {
namespace {

constexpr std::size_t kMaxExcerpt = 120;

}  // namespace

std::string quote(std::string_view name) {
  return '\'' + text::abbreviate(name, kMaxExcerpt) + '\'';
}

std::string show(json::Value value) {
  if (value.isArray()) return "an array";
  if (value.isObject()) return "an object";
  // A missing value is caught before the writer is asked to spell it.
  return value.isMissing() ? "nothing" : text::abbreviate(json::write_compact(value), kMaxExcerpt);
}

std::string show_all(std::span<const json::Value> values) {
  constexpr std::size_t kMaxShown = 10;
  std::string shown;
  // first() must not be given more than the span holds, hence the minimum.
  for (const json::Value value : values.first(std::min(values.size(), kMaxShown))) {
    shown.append(shown.empty() ? "" : ", ").append(show(value));
  }
  if (values.size() > kMaxShown) {
    // Twelve values give ten, then " and 2 more".
    shown += " and " + std::to_string(values.size() - kMaxShown) + " more";
  }
  return shown;
}

}  // namespace jsonstructure
