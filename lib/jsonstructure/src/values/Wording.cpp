#include "values/Wording.h"

#include <algorithm>

#include "json/Writer.h"
#include "text/Utf8.h"

namespace jsonstructure {
namespace {

std::string shorten(std::string_view text) {
  constexpr std::size_t kMaxSize = 120;
  if (text.size() <= kMaxSize) return std::string(text);
  std::size_t size = kMaxSize;
  while (size > 0 && text::is_continuation_byte(text[size])) --size;
  return std::string(text.substr(0, size)) + "...";
}

}  // namespace

std::string quote(std::string_view name) { return '\'' + shorten(name) + '\''; }

std::string show(json::Value value) {
  if (value.isArray()) return "an array";
  if (value.isObject()) return "an object";
  return value.isMissing() ? "nothing" : shorten(json::write_compact(value));
}

std::string show_all(std::span<const json::Value> values) {
  constexpr std::size_t kMaxShown = 10;
  std::string shown;
  for (const json::Value value : values.first(std::min(values.size(), kMaxShown))) {
    shown.append(shown.empty() ? "" : ", ").append(show(value));
  }
  if (values.size() > kMaxShown) {
    shown += " and " + std::to_string(values.size() - kMaxShown) + " more";
  }
  return shown;
}

}  // namespace jsonstructure
