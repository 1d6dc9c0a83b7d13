#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jsonpath {

/// Where a value lies: its last step and the location before it. The chain is on the evaluator's
/// stack, so a location costs nothing until someone spells it out.
struct Location {
  /// Null for the root, which has no step.
  const Location* parent = nullptr;
  /// Present for an element; a member has its name instead.
  std::optional<std::size_t> index{};
  std::string_view name{};

  /// The normalized path of RFC 9535, such as $['tags'][0].
  std::string normalized() const;
};

}  // namespace jsonpath
