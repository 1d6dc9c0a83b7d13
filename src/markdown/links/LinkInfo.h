#pragma once

#include <string_view>

namespace vostrela::markdown {

/// A link as the checkers take it. Valid as long as its projection is.
struct LinkInfo {
  std::string_view target;
  int line;

  /// What comes before and after the first "#".
  std::string_view pathPart() const { return target.substr(0, target.find('#')); }
  std::string_view fragment() const {
    const std::size_t mark = target.find('#');
    return mark == std::string_view::npos ? "" : target.substr(mark + 1);
  }
};

}  // namespace vostrela::markdown
