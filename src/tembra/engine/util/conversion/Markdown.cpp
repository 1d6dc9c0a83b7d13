/*
 * Splits off YAML front matter, parses the rest into one flat array of nodes and groups the
 * top-level blocks into sections. Sections are spans into that array, so the nodes must live as
 * long as the sections are used. A heading filter narrows the sections first, and both contents
 * and tables are then taken from those left; the front matter is not filtered.
 */
#include "tembra/engine/util/conversion/Markdown.h"

#include <algorithm>
#include <vector>

#include "json/Readers.h"
#include "json/Writer.h"
#include "tembra/engine/util/conversion/Tables.h"
#include "text/Unicode.h"

namespace tembra::engine::conversion {
namespace {

using gfm::Kind;
using gfm::Node;
using json::Value;

/// A heading of the document's top level and what follows up to the next. What comes before the
/// first heading is a section of level 0.
struct Section {
  std::string heading;
  int level;
  std::span<const Node> nodes;
};

/// Takes the first line off the text, and says whether it was a front matter delimiter.
bool take_delimiter(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  // The last line may have no line break, so the length to remove is capped.
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return text::strip_trailing(line) == "---";
}

std::vector<Section> extractSectionsFromAst(const Node& document) {
  std::vector<Section> sections;
  for (const Node* block : document.children()) {
    // A block's descendants follow it directly in the array: a heading at index 1 with one text
    // below it ends at index 3.
    const Node* end = block + 1 + block->descendantCount;
    if (block->kind == Kind::Heading) {
      // Starts as an empty span just after the heading; the blocks that follow move its end.
      sections.push_back({collectText(*block), block->headingLevel, {end, end}});
    } else if (sections.empty()) {
      sections.push_back({"", 0, {block, end}});
    } else {
      sections.back().nodes = {sections.back().nodes.data(), end};
    }
  }
  return sections;
}

bool matchesSectionFilter(const Section& section, const std::string& filter) {
  // The whole heading has to match, apart from case: " usage " finds "Usage" but not "Usage
  // notes".
  return text::to_lower(section.heading) == text::to_lower(text::trim(filter));
}

std::vector<Section> select_sections(const std::vector<Section>& all, const std::string& filter) {
  std::vector<Section> selected;
  std::optional<int> open_level;
  for (const Section& section : all) {
    // Closing comes before matching, so that a sibling with the same name opens again. With Usage
    // (level 2), Options (3) and License (2), the filter "usage" takes the first two.
    if (open_level && section.level <= *open_level) open_level.reset();
    if (!open_level && matchesSectionFilter(section, filter)) open_level = section.level;
    if (open_level) selected.push_back(section);
  }
  return selected;
}

/// One line for each paragraph, and code blocks as they stand.
std::string collectContentText(std::span<const Node> nodes) {
  std::string content;
  for (const Node& node : nodes) {
    // The span holds nested nodes too, so paragraphs inside lists and quotes are found without
    // recursion.
    if (node.kind == Kind::Paragraph || node.kind == Kind::Heading) {
      content += collectText(node) + '\n';
    } else if (node.kind == Kind::CodeBlock) {
      content += node.literal;
    }
  }
  if (content.ends_with('\n')) content.pop_back();
  return content;
}

Value createSectionNode(std::string_view heading, int level, std::string_view content,
                        json::Builder& builder) {
  return builder.object({
      {"heading", builder.string(heading)},
      {"level", Value::integer(level)},
      {"content", builder.string(content)},
  });
}

Row cells_of(const Node& row) {
  Row cells;
  for (const Node* cell : row.children()) cells.push_back(collectText(*cell));
  return cells;
}

Value extractTablesFromAst(const std::vector<Section>& sections, json::Builder& builder) {
  // Shared by all tables, so that many small ones count together.
  json::Budget budget;
  std::vector<Value> tables;
  for (const Section& section : sections) {
    for (const Node& node : section.nodes) {
      if (node.kind != Kind::Table) continue;
      const std::vector<const Node*> rows = node.children();
      // The first row gives the column names and is left out of the data rows below.
      TableBuilder table(builder, budget, cells_of(*rows.front()));
      for (const Node* row : std::span(rows).subspan(1)) table.addRow(cells_of(*row));
      tables.push_back(table.finish());
    }
  }
  return builder.array(tables);
}

}  // namespace

std::string MarkdownDocumentParts::toString() const {
  return "MarkdownDocumentParts[frontMatter=" + json::write_compact(frontMatter.root()) +
         ", body=" + body + "]";
}

MarkdownDocumentParts splitMarkdownFrontMatter(std::string_view text) {
  json::Builder builder;
  const json::Tree none = builder.finish(builder.object({}));
  std::string_view rest = text;
  if (take_delimiter(rest)) {
    const char* start = rest.data();
    while (!rest.empty()) {
      // Cut before the next line is taken, so it ends just ahead of that line. The lines "---",
      // "title: A", "---" and "Hi" give {"title": "A"} as front matter and "Hi" as the body.
      const std::string_view yaml(start, rest.data());
      if (!take_delimiter(rest)) continue;
      const json::Tree data = json::read_yaml(yaml);
      if (data.root().isObject()) return {data, std::string(rest)};
      // Two delimiters with nothing between them are still front matter, and are removed from the
      // body.
      if (text::is_blank(yaml)) return {none, std::string(rest)};
      break;  // prose between two rules
    }
  }
  // `rest` has moved on by now, so the full text is returned. This also covers an opening
  // delimiter that is never closed.
  return {none, std::string(text)};
}

std::string collectText(const Node& node) {
  std::string text;
  // Goes through descendants at every depth, so the text inside emphasis is kept: "a *b*" gives "a
  // b".
  for (const Node& descendant : node.descendants()) {
    switch (descendant.kind) {
      case Kind::Text:
      case Kind::Code: text += descendant.literal; break;
      case Kind::SoftBreak: text += ' '; break;
      case Kind::LineBreak: text += '\n'; break;
      default: break;
    }
  }
  return text;
}

json::Tree convertMarkdownToJson(std::string_view text, const std::optional<std::string>& heading) {
  const MarkdownDocumentParts parts = splitMarkdownFrontMatter(text);
  const std::vector<Node> nodes = gfm::parse(parts.body);
  std::vector<Section> sections = extractSectionsFromAst(nodes.front());
  if (heading) sections = select_sections(sections, *heading);

  json::Builder builder;
  std::vector<Value> values;
  for (const auto& [name, level, content] : sections) {
    values.push_back(createSectionNode(name, level, collectContentText(content), builder));
  }
  return builder.finish(builder.object({
      {"frontMatter", builder.copy(parts.frontMatter.root(), 1)},
      {"sections", builder.array(values)},
      {"tables", extractTablesFromAst(sections, builder)},
  }));
}

}  // namespace tembra::engine::conversion
