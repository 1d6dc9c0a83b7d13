/*
 * Splits a text into YAML and body by searching for the two hyphen lines, then reads the YAML.
 * Without an opening or a closing line the whole text is the body, and only the missing closing
 * line is reported. A fault in the YAML leaves the split in place and adds a message instead of
 * data.
 */
#include "markdown/parser/FrontmatterParser.h"

#include <algorithm>
#include <utility>

#include "json/Readers.h"
#include "text/Unicode.h"

namespace vostrela::markdown {
namespace {

constexpr auto kNone = std::string_view::npos;

/// The offset of the closing line in what follows the opening one.
std::size_t find_closing_line(std::string_view rest) {
  // An empty frontmatter has no line feed before its closing line within `rest`, so the search
  // below would miss it.
  if (rest == "---" || rest.starts_with("---\n") || rest.starts_with("---\r\n")) return 0;
  const std::size_t line_feed = rest.find("\n---");
  return line_feed == kNone ? kNone : line_feed + 1;
}

std::string_view without_line_end(std::string_view lines) {
  if (lines.ends_with('\n')) lines.remove_suffix(lines.ends_with("\r\n") ? 2 : 1);
  return lines;
}

void read_mapping(std::string_view yaml, FrontmatterResult& result) {
  try {
    json::Tree tree = json::read_yaml(yaml);
    // A null root, as from YAML that holds only comments, leaves neither data nor a message.
    if (tree.root().isObject()) {
      result.data = std::move(tree);
    } else if (!tree.root().isNull()) {
      result.errorMessage = "Frontmatter must be a YAML mapping, found: " + kind_name(tree.root());
    }
  } catch (const json::ParseError& error) {
    result.errorMessage = std::string("Frontmatter YAML syntax error: ") + error.what();
  }
}

}  // namespace

FrontmatterResult FrontmatterParser::parse(std::string_view content) const {
  const std::size_t opening_end = content.starts_with("---") ? content.find('\n') : kNone;
  if (opening_end == kNone) return {.body = content};

  const std::string_view rest = content.substr(opening_end + 1);
  const std::size_t closing = find_closing_line(rest);
  if (closing == kNone) {
    return {.body = content, .errorMessage = "Frontmatter missing closing '---' delimiter"};
  }
  const std::size_t closing_end = rest.find('\n', closing);
  FrontmatterResult result{
      .body = rest.substr(closing_end == kNone ? rest.size() : closing_end + 1),
      .bodyStartLine = countLines(content.substr(0, opening_end + 1 + closing)) + 1};
  // With the line feed before it, so that a syntax error names the line of the file.
  const std::string_view yaml = without_line_end(content.substr(opening_end, 1 + closing));
  if (!text::is_blank(yaml)) read_mapping(yaml, result);
  return result;
}

int FrontmatterParser::countLines(std::string_view text) {
  return text.empty() ? 0 : 1 + static_cast<int>(std::ranges::count(text, '\n'));
}

std::string kind_name(json::Value value) {
  if (value.isObject()) return "OBJECT";
  if (value.isArray()) return "ARRAY";
  if (value.isString()) return "STRING";
  if (value.isNumber()) return "NUMBER";
  if (value.isBoolean()) return "BOOLEAN";
  return value.isNull() ? "NULL" : "MISSING";
}

}  // namespace vostrela::markdown
