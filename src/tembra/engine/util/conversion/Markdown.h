#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gfm/Nodes.h"
#include "json/Tree.h"

namespace tembra::engine::conversion {

struct MarkdownDocumentParts {
  /// An object, which is empty when the text has no front matter.
  json::Tree frontMatter;
  std::string body;

  bool operator==(const MarkdownDocumentParts&) const = default;
  std::string toString() const;
};

/// Front matter is a YAML mapping between two lines of "---" at the very start.
MarkdownDocumentParts splitMarkdownFrontMatter(std::string_view text);

/// The text below a node, without its markup.
std::string collectText(const gfm::Node& node);

/// {frontMatter, sections: [{heading, level, content}], tables: [[row]]}. A `heading` keeps only
/// the sections of that name, with their subsections and tables.
json::Tree convertMarkdownToJson(std::string_view text, const std::optional<std::string>& heading);

}  // namespace tembra::engine::conversion
