/*
 * Judges one value against one rule at a time and keeps no state between calls. Cheap tests come
 * before costly ones: bytes before characters, and the UTF-8 check before the JSON scan.
 */
#include "Assertions.h"

#include <optional>
#include <string>

#include "json/Tokens.h"
#include "text/Base64.h"
#include "text/Utf8.h"

namespace jsonschema {
namespace {

/// Counts the top-level values of a text.
struct ValueCounter final : json::TokenHandler {
  bool onToken(const json::Token& token) override {
    using enum json::TokenKind;
    if (token.kind == StartObject || token.kind == StartArray) ++depth;
    if (token.kind == EndObject || token.kind == EndArray) --depth;
    // At depth 0 a token is a scalar or the end of a container, so "[1] 2" counts two values, one
    // at the bracket and one at the 2.
    if (depth == 0) ++values;
    return true;
  }

  std::size_t depth = 0;
  std::size_t values = 0;
};

bool is_json(const std::string& text) {
  ValueCounter counter;
  try {
    json::scan_json(text, counter);
  } catch (const json::ParseError&) {
    return false;
  }
  return counter.values == 1;
}

}  // namespace

bool Bound::accepts(json::Value number) const {
  const auto order = json::compare_numbers(number, limit);
  if (order == 0) return !isExclusive;
  return side == Side::Lower ? order > 0 : order < 0;
}

std::size_t Size::of(json::Value value) {
  return value.isString() ? text::count_characters(value.asString()) : value.size();
}

bool Size::accepts(json::Value value) const {
  if (value.isString()) {
    // A character has one to four bytes, which mostly spares the count.
    const std::size_t bytes = value.asString().size();
    // For a lower limit of 3, 9 bytes give (9 + 3) / 4 = 3 and pass at once, while 8 bytes give 2
    // and have to be counted.
    if (side == Side::Lower ? (bytes + 3) / 4 >= limit : bytes <= limit) return true;
  }
  return side == Side::Lower ? of(value) >= limit : of(value) <= limit;
}

bool Content::accepts(json::Value string) const {
  std::optional<std::string> content(string.asString());
  if (isBase64) {
    // RFC 2045 breaks long lines.
    std::erase_if(*content, [](char character) { return character == '\r' || character == '\n'; });
    content = text::base64_decode(*content);
  }
  // The optional is empty when decoding failed, which rejects the string whether or not JSON is
  // asked for.
  return content && (!isJson || (!text::find_invalid_utf8(*content) && is_json(*content)));
}

bool Required::accepts(json::Value object) const {
  if (trigger && object[*trigger].isMissing()) return true;
  for (const std::string_view name : names) {
    if (object[name].isMissing()) return false;
  }
  return true;
}

}  // namespace jsonschema
