#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jsonpath {

/// Reads the tokens of a query. Each `take` and `read` consumes what it returns.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text), rest_(text) {}

  std::string_view text() const { return text_; }
  bool atEnd() const { return rest_.empty(); }
  bool atOneOf(std::string_view characters) const;

  void skipBlanks();
  /// Skips the blanks only if one of the characters follows them.
  bool skipBlanksBefore(std::string_view characters);

  bool take(std::string_view token);
  /// Takes the blanks around the token too.
  bool takeOperator(std::string_view token);
  void expect(std::string_view token);

  /// What follows a dot. It ends at more characters inside a filter than outside.
  std::string_view readName(bool in_filter);
  /// A function name or a keyword; empty when there is none.
  std::string_view readWord();
  /// An index or a part of a slice, if one is there.
  std::optional<std::int64_t> readInteger();
  std::string_view readNumber();
  /// The decoded text of a quoted string.
  std::string readString();
  /// The source between two slashes.
  std::string_view readRegex();

  /// Throws SyntaxError.
  [[noreturn]] void fail(std::string_view problem) const;

 private:
  std::string_view advance(std::size_t size);
  std::string_view readDigits();
  void readWholePart();
  void readEscape(char quote, std::string& decoded);
  char32_t readCodePoint();
  char32_t readCodeUnit();

  std::string_view text_;
  std::string_view rest_;
};

}  // namespace jsonpath
