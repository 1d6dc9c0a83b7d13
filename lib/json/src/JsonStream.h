#pragma once

#include <rapidjson/stream.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/Unicode.h"
#include "text/Utf8.h"

namespace json {

/// Finds the extent of each token that RapidJSON is about to read.
///
/// For a valid number and for a valid string without "\u" it shows RapidJSON a short stand-in, and
/// the handler takes the value from the source. RapidJSON would reject numbers beyond the range of
/// a double and copy every string byte by byte. Everything else is RapidJSON's to read or reject.
class JsonTokens {
 public:
  /// Relies on the terminating NUL, which is not valid in any token.
  explicit JsonTokens(const std::string& text) : begin_(text.data()), end_(begin_ + text.size()) {}

  /// The byte offset of the current token.
  std::size_t offset() const { return static_cast<std::size_t>(token_ - begin_); }
  bool showedStandIn() const { return tokenEnd_ != nullptr; }
  /// The text that the stand-in stood for.
  std::string_view source() const { return {token_, tokenEnd_}; }

  /// The value of the string that the stand-in stood for; valid until the next token.
  std::string_view string() {
    const std::string_view quoted(token_ + 1, tokenEnd_ - 1);
    return hasEscapes_ ? unescape(quoted) : quoted;
  }

  bool onlySpaceFollows(const char* position) const { return skipSpace(position) == end_; }

  /// Moves on to the next token and returns what RapidJSON is to read for it.
  const char* advance(const char* position) {
    const char* token = token_ = skipSpace(position);
    if (*token == '"') {
      tokenEnd_ = endOfString(token + 1);
      return tokenEnd_ != nullptr ? "\"\"" : token;
    }
    const bool is_number = *token == '-' || text::is_digit(*token);
    tokenEnd_ = is_number ? endOfNumber(token + (*token == '-')) : nullptr;
    return tokenEnd_ != nullptr ? "0" : token;
  }

 private:
  const char* skipSpace(const char* position) const {
    if (showedStandIn()) position = tokenEnd_;
    if (static_cast<unsigned char>(*position) > ' ') return position;
    while (*position == ' ' || *position == '\n' || *position == '\r' || *position == '\t') {
      ++position;
    }
    return position;
  }

  /// What a backslash and this letter stand for; NUL for "u" and for invalid letters.
  static char escaped(char letter) {
    switch (letter) {
      case '"':
      case '\\':
      case '/': return letter;
      case 'b': return '\b';
      case 'f': return '\f';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      default: return '\0';
    }
  }

  std::string_view unescape(std::string_view rest) {
    unescaped_.clear();
    for (auto at = rest.find('\\'); at != std::string_view::npos; at = rest.find('\\')) {
      unescaped_.append(rest.data(), at) += escaped(rest[at + 1]);
      rest.remove_prefix(at + 2);
    }
    return unescaped_ += rest;
  }

  /// Null when the string is malformed, has a "\u" or may reach into the last few bytes.
  const char* endOfString(const char* position) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    hasEscapes_ = false;
    for (std::uint64_t word; end_ - position >= 8;) {
      std::memcpy(&word, position, 8);
      // Subtracting sets the top bit of the first byte that is too small for it.
      const std::uint64_t quote = (word ^ (kOnes * '"')) - kOnes;
      const std::uint64_t backslash = (word ^ (kOnes * '\\')) - kOnes;
      const std::uint64_t control = word - kOnes * 0x20;
      const std::uint64_t stops = (quote | backslash | control) & ~word & (kOnes * 0x80);
      if (stops == 0) {
        position += 8;
        continue;
      }
      position += std::countr_zero(stops) / 8;
      if (*position == '"') return position + 1;
      if (*position != '\\' || escaped(position[1]) == '\0') break;
      hasEscapes_ = true;
      position += 2;
    }
    return nullptr;
  }

  static bool skipDigits(const char*& position) {
    const char* first = position;
    while (text::is_digit(*position)) ++position;
    return position != first;
  }

  /// Null when the number is malformed.
  static const char* endOfNumber(const char* position) {
    if (*position == '0') {
      ++position;
    } else if (!skipDigits(position)) {
      return nullptr;
    }
    if (*position == '.' && !skipDigits(++position)) return nullptr;
    if (*position == 'e' || *position == 'E') {
      ++position;
      if (*position == '+' || *position == '-') ++position;
      if (!skipDigits(position)) return nullptr;
    }
    return position;
  }

  const char* begin_;
  const char* end_;
  const char* token_ = begin_;
  const char* tokenEnd_ = nullptr;
  bool hasEscapes_ = false;
  std::string unescaped_;
};

/// The input stream that RapidJSON reads.
struct JsonStream : rapidjson::StringStream {
  JsonStream(const std::string& text, JsonTokens& found)
      : rapidjson::StringStream(text::without_byte_order_mark(text).data()), tokens(&found) {}

  /// RapidJSON calls this before every token, in place of its own function of this name.
  friend void SkipWhitespace(JsonStream& stream) {
    stream.src_ = stream.tokens->advance(stream.src_);
  }

  std::size_t Tell() const { return tokens->offset(); }

  JsonTokens* tokens;
};

}  // namespace json
