/*
 * Turns a parsed page into a JSON document plus a source map from its entries to their start tags.
 * One Projection serves one page: finish() builds the node tree first, then the flat lists, then
 * closes the JSON root and builds the source map on it. Texts are mostly borrowed from the parsed
 * tree, which the builder retains. Entries pass through the source map as they are made, and a
 * budget that the whole page shares stops tables whose repeated content outgrows the text.
 */
#include "html/HtmlProjector.h"

#include <vector>

#include "html/Elements.h"
#include "html/Forms.h"
#include "html/HtmlParserFacade.h"
#include "html/HtmlSourceMapBuilder.h"
#include "htmltree/Tables.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "spi/Formats.h"
#include "text/Unicode.h"

namespace vostrela::html {
namespace {

using json::Member;
using json::Value;

// Three levels lie above the first node, and each element takes an object and an array.
static_assert(3 + 2 * htmltree::kMaxDepth <= json::kMaxNesting);

// The budget is 64 MiB plus 40 bytes for each byte of source, so a page of 1 MiB may spend 104
// MiB. The fixed part leaves small pages ample room.
constexpr std::size_t kBaseBudget = std::size_t{64} << 20;
constexpr std::size_t kBudgetPerByte = 40;

Value string(std::string_view text) { return Value::borrowed(text); }
Value string_or_null(std::string_view text) { return text.empty() ? Value::null() : string(text); }
Value optional_string(std::string_view text) { return text.empty() ? Value() : string(text); }

std::string_view classifyLink(std::string_view href) {
  if (href.empty()) return "empty";
  // Only a leading # makes a fragment; "page.html#top" is relative.
  if (href.starts_with('#')) return "fragment";
  if (href.starts_with("javascript:")) return "javascript";
  if (href.starts_with("mailto:")) return "mailto";
  if (href.starts_with("https://") || href.starts_with("http://")) return "external";
  return "relative";
}

/// One projection in the making. It borrows its texts from the parsed tree.
class Projection {
 public:
  explicit Projection(const HtmlParseResult& parsed)
      : parsed_(parsed),
        tree_(*parsed.document),
        sourceMap_(tree_.elements().size()),
        budget_(kBaseBudget + kBudgetPerByte * parsed.source.size()) {
    // The JSON holds views into the tree, so the builder must share ownership of it; otherwise
    // they would dangle once the parse result is gone.
    builder_.retain(parsed.document);
  }

  spi::Document finish(const std::optional<std::string>& source_path) &&;

 private:
  Value extractLang() const { return string_or_null(tree_.root().attribute("lang")); }
  Value extractTitle() const { return string_or_null(title_of(tree_)); }
  Value appendNodes(Element::Children elements);
  Value collectHeadings();
  Value collectLinks();
  Value collectTables();
  Value extractHeaders(std::span<const std::string_view> headers);
  Value extractRows(std::span<const std::string_view> headers,
                    std::span<const htmltree::Elements> rows);
  Value collectForms();
  Value projectField(const Element& field, bool is_labeled);
  Value collectScripts();

  Value object(std::initializer_list<Member> members) {
    return builder_.objectWithBorrowedNames(members);
  }
  // The lowered text is a temporary, so it goes through builder_.string() and not through
  // string(), which only borrows.
  Value lowerCase(std::string_view text) { return builder_.string(text::to_lower(text)); }
  void spend(std::size_t bytes);

  const HtmlParseResult& parsed_;
  const htmltree::Tree& tree_;
  json::Builder builder_;
  HtmlSourceMapBuilder sourceMap_;
  /// For what can outgrow the text: each row repeats the headers, and outer tables repeat the
  /// content of inner ones.
  std::size_t budget_;
  /// The nodes of all open levels, innermost last.
  std::vector<Value> nodes_;
  // Scratch space for the members of one object, used by both nodes and table rows. Whoever fills
  // it clears it first and hands it to the builder before anything else can refill it.
  std::vector<Member> members_;
};

// Callable only on an rvalue, because it moves the source map's entries out: a Projection makes
// one document.
spi::Document Projection::finish(const std::optional<std::string>& source_path) && {
  const bool is_fragment = parsed_.mode == kFragmentMode;
  // A fragment starts at the children of body, so the elements around them do not become nodes.
  // This needs a body in the tree, as the result of first() is used untested.
  const Element::Children top =
      is_fragment ? tree_.first("body")->children() : Element::Children{tree_.elements()};
  const Value document = object({
      {"kind", string(is_fragment ? "html-fragment" : "html-document")},
      {"mode", builder_.string(parsed_.mode)},
      {"lang", extractLang()},
      {"title", extractTitle()},
      {"nodes", appendNodes(top)},
      {"headings", collectHeadings()},
      {"links", collectLinks()},
      {"tables", collectTables()},
      {"forms", collectForms()},
      {"scripts", collectScripts()},
  });
  // The source map is built on the finished root, so this must come before build().
  const json::Tree root = builder_.finish(object({{"document", document}}));
  return {root,
          spi::Formats::kHtml,
          source_path,
          std::move(sourceMap_).build(root),
          {{"range.precision", "approximate"}}};
}

Value Projection::appendNodes(Element::Children elements) {
  // All levels share nodes_ as a stack, and each owns the part from first on. For an h1 followed
  // by a div with two p, the div's children start at 1, grow the stack to 3, become an array and
  // shrink it back to 1; the div then lands at index 1, beside the h1.
  const std::size_t first = nodes_.size();
  for (const Element& element : elements) {
    members_.clear();
    for (const auto& [name, value] : element.attributes()) {
      members_.push_back({name, string(value)});
    }
    // Members in braces are evaluated from left to right. The attributes must stay ahead of the
    // children, since the recursive call clears and refills members_; the other way round, the
    // element would get the attributes of a descendant.
    const Value node = object({
        {"tag", string(element.tag())},
        {"id", optional_string(element.attribute("id"))},
        {"text", optional_string(element.ownText())},
        {"attributes", builder_.objectWithBorrowedNames(members_)},
        {"children", appendNodes(element.children())},
    });
    nodes_.push_back(sourceMap_.put(node, element));
  }
  // The span is taken only after the loop, because each push_back may move the vector's storage.
  const Value nodes = builder_.array(std::span(nodes_).subspan(first));
  nodes_.resize(first);
  return nodes;
}

Value Projection::collectHeadings() {
  std::vector<Value> headings;
  for (const Element& element : tree_.elements()) {
    const int level = heading_level(element);
    if (level == 0) continue;
    const Value heading = object({
        {"tag", string(element.tag())},
        {"level", Value::integer(level)},
        {"text", string(element.text())},
        {"id", optional_string(element.attribute("id"))},
    });
    headings.push_back(sourceMap_.put(heading, element));
  }
  return builder_.array(headings);
}

Value Projection::collectLinks() {
  std::vector<Value> links;
  for (const Element& element : tree_.elements()) {
    if (!is_link(element)) continue;
    const std::string_view href = element.attribute("href");
    const Value link = object({
        {"tag", string(element.tag())},
        {"href", string(href)},
        {"text", string(element.tag() == "link" ? "" : element.text())},
        {"rel", optional_string(element.attribute("rel"))},
        {"target", optional_string(element.attribute("target"))},
        {"kind", string(classifyLink(href))},
    });
    links.push_back(sourceMap_.put(link, element));
  }
  return builder_.array(links);
}

Value Projection::collectTables() {
  const htmltree::Tables reader(tree_);
  std::vector<Value> tables;
  for (const Element* element : reader.all()) {
    const std::vector<std::string_view> headers = reader.headers(*element);
    std::vector<htmltree::Elements> rows;
    // Headers name the members of a row object, so a table without them gets an empty list of
    // rows.
    if (!headers.empty()) rows = reader.dataRows(*element);
    const Value table =
        object({{"headers", extractHeaders(headers)}, {"rows", extractRows(headers, rows)}});
    tables.push_back(sourceMap_.put(table, *element));
  }
  return builder_.array(tables);
}

Value Projection::extractHeaders(std::span<const std::string_view> headers) {
  // Charged before the list is built, so that a table over budget fails before it takes the
  // memory.
  spend(headers.size() * sizeof(Value));
  std::vector<Value> texts;
  for (const std::string_view header : headers) texts.push_back(string(header));
  return builder_.array(texts);
}

Value Projection::extractRows(std::span<const std::string_view> headers,
                              std::span<const htmltree::Elements> rows) {
  std::vector<Value> objects;
  for (const htmltree::Elements cells : rows) {
    members_.clear();
    // The headers set the shape of each row. With headers Name and Age, a row with the single cell
    // Ann gives Name "Ann" and Age ""; a third cell would be dropped.
    for (std::size_t column = 0; column < headers.size(); ++column) {
      // The header's length is charged again for each row: a header of 30 bytes over 1000 rows
      // costs 30,000 bytes besides the members themselves.
      spend(sizeof(Member) + headers[column].size());
      const std::string_view text = column < cells.size() ? cells[column]->text() : "";
      members_.push_back({headers[column], string(text)});
    }
    objects.push_back(builder_.objectWithBorrowedNames(members_));
  }
  return builder_.array(objects);
}

Value Projection::collectForms() {
  // The constructor throws when nested forms repeat too many fields, which is why the loops below
  // spend nothing from the budget.
  const Forms reader(tree_);
  std::vector<Value> forms;
  for (const Element* element : reader.all()) {
    std::vector<Value> fields;
    for (const Element* field : reader.fieldsOf(*element)) {
      fields.push_back(projectField(*field, reader.isLabeled(*field)));
    }
    const Value form = object({
        {"action", string(element->attribute("action"))},
        {"method", lowerCase(element->attribute("method"))},
        {"fields", builder_.array(fields)},
    });
    forms.push_back(sourceMap_.put(form, *element));
  }
  return builder_.array(forms);
}

Value Projection::projectField(const Element& field, bool is_labeled) {
  const std::string_view type = field.attribute("type");
  return object({
      {"tag", string(field.tag())},
      {"type", type.empty() ? Value() : lowerCase(type)},
      {"name", string(field.attribute("name"))},
      {"id", optional_string(field.attribute("id"))},
      {"labeled", Value::boolean(is_labeled)},
  });
}

Value Projection::collectScripts() {
  std::vector<Value> scripts;
  for (const Element& element : tree_.elements()) {
    if (element.tag() != "script") continue;
    const std::string_view source = element.attribute("src");
    const Value script = object({
        {"src", string(source)},
        {"inline", Value::boolean(source.empty())},
        {"type", optional_string(element.attribute("type"))},
    });
    scripts.push_back(sourceMap_.put(script, element));
  }
  return builder_.array(scripts);
}

void Projection::spend(std::size_t bytes) {
  // Compared before the subtraction, since an unsigned budget of 100 less 120 would wrap to a huge
  // number and never run out.
  if (bytes > budget_) fail_to_parse("its tables take too much memory for its size");
  budget_ -= bytes;
}

}  // namespace

spi::Document HtmlProjector::project(const HtmlParseResult& parse_result,
                                     const std::optional<std::string>& source_path) const {
  return Projection(parse_result).finish(source_path);
}

}  // namespace vostrela::html
