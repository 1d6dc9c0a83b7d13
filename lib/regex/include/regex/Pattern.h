#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/Errors.h"

namespace regex {

/// In both, "\d", "\w" and "\b" know ASCII only.
enum class Dialect {
  Usual,    ///< Perl's syntax, with "\uXXXX". "$" also matches before a final line end.
  Ecma262,  ///< As JSON Schema prescribes.
};

/// A match was given up because it took too many steps or too much memory. Names the pattern.
class LimitError : public errors::RuntimeError {
 public:
  explicit LimitError(std::string message) : RuntimeError(std::move(message)) {}
};

/// A compiled regular expression over UTF-8 text. Copies share it, and any thread may use it.
/// Every match ends in bounded time, with its answer or with LimitError.
class Pattern {
 public:
  /// Throws InvalidArgumentError, which says what is wrong with the source.
  explicit Pattern(std::string_view source, Dialect dialect = Dialect::Usual,
                   bool ignore_case = false);

  const std::string& source() const;

  /// Whether it matches anywhere in the text.
  bool search(std::string_view text) const;

  /// Whether it can match the whole text.
  bool matches(std::string_view text) const;

  /// The first match and then its groups, as views into the text; an unused group has no data.
  std::optional<std::vector<std::string_view>> find(std::string_view text) const;

 private:
  class Program;

  std::shared_ptr<const Program> program_;
};

}  // namespace regex
