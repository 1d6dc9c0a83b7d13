#include "TreeBuilder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "GuardedParse.h"
#include "SourceForms.h"
#include "htmltree/Tree.h"
#include "text/Unicode.h"

namespace htmltree {
namespace {

template <class Item>
std::span<const Item* const> items_of(const GumboVector& vector) {
  return {reinterpret_cast<const Item* const*>(vector.data), vector.length};
}

std::span<const GumboNode* const> children_of(const GumboElement& element) {
  return items_of<GumboNode>(element.children);
}

bool is_element(const GumboNode& node) {
  return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
}

bool is_text(const GumboNode& node, const GumboElement& parent) {
  if (parent.tag == GUMBO_TAG_SCRIPT || parent.tag == GUMBO_TAG_STYLE) return false;
  return !is_element(node) && node.type != GUMBO_NODE_COMMENT;
}

bool separates_words(const GumboElement& element) {
  static constexpr auto kSeparates = [] {
    std::array<bool, GUMBO_TAG_LAST> table{};
    for (const GumboTag tag :
         {GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE,  GUMBO_TAG_ASIDE,      GUMBO_TAG_BLOCKQUOTE,
          GUMBO_TAG_BODY,    GUMBO_TAG_BR,       GUMBO_TAG_CAPTION,    GUMBO_TAG_CENTER,
          GUMBO_TAG_DD,      GUMBO_TAG_DETAILS,  GUMBO_TAG_DIV,        GUMBO_TAG_DL,
          GUMBO_TAG_DT,      GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,
          GUMBO_TAG_FOOTER,  GUMBO_TAG_FORM,     GUMBO_TAG_H1,         GUMBO_TAG_H2,
          GUMBO_TAG_H3,      GUMBO_TAG_H4,       GUMBO_TAG_H5,         GUMBO_TAG_H6,
          GUMBO_TAG_HEADER,  GUMBO_TAG_HGROUP,   GUMBO_TAG_HR,         GUMBO_TAG_LEGEND,
          GUMBO_TAG_LI,      GUMBO_TAG_MAIN,     GUMBO_TAG_MENU,       GUMBO_TAG_NAV,
          GUMBO_TAG_OL,      GUMBO_TAG_OPTION,   GUMBO_TAG_P,          GUMBO_TAG_PRE,
          GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY,  GUMBO_TAG_TABLE,      GUMBO_TAG_TD,
          GUMBO_TAG_TH,      GUMBO_TAG_TITLE,    GUMBO_TAG_TR,         GUMBO_TAG_UL}) {
      table[tag] = true;
    }
    return table;
  }();
  return kSeparates[element.tag];
}

}  // namespace

std::span<const Element> TreeBuilder::build(const GumboNode& root) {
  measure(root, 1);
  auto* elements = static_cast<Element*>(arena_.allocate(elementCount_ * sizeof(Element)));
  next_ = elements;
  text_ = TextRun(arena_.allocateText(textSize_));
  add(root, true);
  resolveStragglers();
  return {elements, elementCount_};
}

void TreeBuilder::measure(const GumboNode& node, std::size_t depth) {
  if (depth > kMaxDepth) fail_too_deep();
  ++elementCount_;
  textSize_ += 2;  // a space on either side
  for (const GumboNode* child : children_of(node.v.element)) {
    if (is_element(*child)) measure(*child, depth + 1);
    if (is_text(*child, node.v.element)) textSize_ += std::strlen(child->v.text.text);
  }
}

void TreeBuilder::add(const GumboNode& node, bool is_first_child) {
  const GumboElement& parsed = node.v.element;
  Element& element = *new (next_++) Element;
  element.tag_ = parsed.tag == GUMBO_TAG_UNKNOWN ? keep(unknown_tag_name(parsed))
                                                 : gumbo_normalized_tagname(parsed.tag);
  element.attributes_ = copyAttributes(parsed.attributes);
  element.attributeCount_ = parsed.attributes.length;
  element.isFirstChild_ = is_first_child;
  notePlace(node, element);

  const char* text_start = text_.end();
  if (separates_words(parsed)) text_.append(" ");
  for (const GumboNode* child : children_of(parsed)) {
    if (is_element(*child)) add(*child, next_ == &element + 1);
    if (is_text(*child, parsed)) text_.append(child->v.text.text);
  }
  if (separates_words(parsed)) text_.append(" ");
  element.descendantCount_ = static_cast<std::uint32_t>(next_ - &element - 1);
  element.text_ = text_.since(text_start);
  element.ownText_ = element.descendantCount_ == 0 ? element.text_ : collectOwnText(parsed);
}

const Attribute* TreeBuilder::copyAttributes(const GumboVector& attributes) {
  auto* copies = static_cast<Attribute*>(arena_.allocate(attributes.length * sizeof(Attribute)));
  Attribute* copy = copies;
  for (const GumboAttribute* attribute : items_of<GumboAttribute>(attributes)) {
    const auto restored = restored_value(*attribute);
    const std::string_view value = restored ? keep(*restored) : keep(attribute->value);
    new (copy++) Attribute{copyName(*attribute), value};
  }
  return copies;
}

std::string_view TreeBuilder::copyName(const GumboAttribute& attribute) {
  const std::string_view name = attribute.name;
  const std::string_view prefix = name_prefix(attribute);
  // gumbo gives some SVG and MathML names their capitals back.
  const bool is_lower = std::ranges::none_of(
      name, [](unsigned char byte) { return (byte >= 'A' && byte <= 'Z') || byte >= 0x80; });
  return prefix.empty() && is_lower ? keep(name) : keep(std::string(prefix) + text::to_lower(name));
}

std::string_view TreeBuilder::collectOwnText(const GumboElement& element) {
  std::size_t size = 0;
  bool has_words = false;
  for (const GumboNode* child : children_of(element)) {
    const bool is_own = is_text(*child, element);
    size += is_own ? std::strlen(child->v.text.text) : 1;
    has_words |= is_own && child->type != GUMBO_NODE_WHITESPACE;
  }
  if (!has_words) return "";
  TextRun run(arena_.allocateText(size));
  const char* start = run.end();
  for (const GumboNode* child : children_of(element)) {
    if (is_text(*child, element)) run.append(child->v.text.text);
    if (is_element(*child) && separates_words(child->v.element)) run.append(" ");
  }
  return run.since(start);
}

void TreeBuilder::notePlace(const GumboNode& node, Element& element) {
  const std::size_t offset = node.v.element.start_pos.offset;
  if (offset < wrapperSize_) return;
  const std::string_view tag = own_start_tag(node);
  const std::size_t start = tag.empty() ? offset - wrapperSize_ : tag.data() - source_.data();
  const Place place{start, start + tag.size(), &element};
  if (start < reached_) return stragglers_.push_back(place);
  resolve(place, cursor_);
  reached_ = place.end;
}

void TreeBuilder::resolveStragglers() {
  std::ranges::stable_sort(stragglers_, {},
                           [](const Place& place) { return std::pair(place.start, place.end); });
  text::TextCursor cursor(source_);
  for (const Place& place : stragglers_) resolve(place, cursor);
}

void TreeBuilder::resolve(const Place& place, text::TextCursor& cursor) {
  const text::Position start = cursor.advanceTo(place.start);
  const text::Position end = cursor.advanceTo(place.end);
  place.element->startTag_ = {start.line + 1, start.column + 1, end.line + 1, end.column + 1};
}

std::string_view TreeBuilder::keep(std::string_view text) {
  char* copy = arena_.allocateText(text.size());
  return {copy, text.copy(copy, text.size())};
}

}  // namespace htmltree
