#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/Tree.h"

namespace vostrela::markdown {

/// A text divided into its frontmatter and its body.
struct FrontmatterResult {
  /// An object; absent when there is no frontmatter, or an empty or a faulty one.
  std::optional<json::Tree> data{};
  /// A part of the text that was given.
  std::string_view body{};
  /// Counted from 1 in the whole text.
  int bodyStartLine = 1;
  std::optional<std::string> errorMessage{};

  bool operator==(const FrontmatterResult&) const = default;
};

/// Splits off and reads the YAML between two "---" lines at the start of a text.
class FrontmatterParser {
 public:
  /// A fault in the frontmatter is part of the result.
  FrontmatterResult parse(std::string_view content) const;

  /// 0 for the empty text, else one more than its line feeds.
  static int countLines(std::string_view text);
};

/// "ARRAY", "NUMBER" and so on, as messages name the kind of a frontmatter value.
std::string kind_name(json::Value value);

}  // namespace vostrela::markdown
