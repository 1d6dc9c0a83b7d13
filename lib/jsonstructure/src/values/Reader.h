#pragma once

#include <cstddef>
#include <string_view>

#include "text/Unicode.h"

namespace jsonstructure {

/// Takes the pieces of a small grammar from the front of a text.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }

  bool take(char character) {
    if (!rest_.starts_with(character)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  /// Every digit that comes next, possibly none.
  std::string_view takeDigits() {
    std::size_t count = 0;
    while (count < rest_.size() && text::is_digit(rest_[count])) ++count;
    const std::string_view digits = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return digits;
  }

 private:
  std::string_view rest_;
};

/// Of a few digits.
constexpr int value_of(std::string_view digits) {
  int value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

/// Whether there are digits, and no zero in front of others.
constexpr bool is_canonical(std::string_view digits) {
  return digits.size() == 1 || (digits.size() > 1 && digits.front() != '0');
}

}  // namespace jsonstructure
