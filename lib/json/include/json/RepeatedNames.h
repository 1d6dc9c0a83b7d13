#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/Tokens.h"
#include "text/StringSet.h"

namespace json {

/// A name that one mapping gives twice.
struct RepeatedName {
  /// From the root to the mapping: member names and element indices.
  std::vector<std::variant<std::string, std::size_t>> path;
  std::string name;
  /// The byte offsets of both, in the scanned text.
  std::size_t first = 0;
  std::size_t second = 0;
};

/// Follows the tokens of a scan to the first name that a mapping repeats. What a tree no longer
/// shows, since its reader keeps the last value of a name.
class RepeatedNames {
 public:
  /// Returns false from the first repeated name on.
  bool follow(const Token& token);

  const std::optional<RepeatedName>& found() const { return found_; }

 private:
  struct Level {
    bool isObject = false;
    text::StringSet names;
    std::vector<std::size_t> offsets;  // by the number of the name
    std::size_t current = 0;           // the name whose value is read, or the element's index + 1
  };

  void enter(bool is_object);
  void record(const Token& token);

  std::vector<Level> levels_;  // reused from container to container
  std::size_t depth_ = 0;
  std::optional<RepeatedName> found_;
};

}  // namespace json
