#pragma once

#include <string>
#include <string_view>

#include "regex/Pattern.h"

namespace jsonschema {

/// A schema's regular expression. Most of those for member names, such as "^x-", are settled by
/// their first characters, without starting the engine.
class Matcher {
 public:
  /// Throws InvalidArgumentError.
  explicit Matcher(std::string_view source);

  const std::string& source() const { return pattern_.source(); }

  bool search(std::string_view text) const {
    if (!prefix_.empty() && !(text.starts_with(prefix_.front()) && text.starts_with(prefix_))) {
      return false;
    }
    return isOnlyPrefix_ || pattern_.search(text);
  }

 private:
  regex::Pattern pattern_;
  std::string prefix_;  // of every text that matches
  bool isOnlyPrefix_ = false;
};

}  // namespace jsonschema
