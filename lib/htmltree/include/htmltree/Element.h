#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace htmltree {

/// The name is in lower case and keeps its prefix ("xlink:href").
struct Attribute {
  std::string_view name;
  std::string_view value;
};

/// From the "<" of a tag to just after its ">". Lines and UTF-16 columns count from 1.
struct Range {
  std::int32_t startLine = 0;
  std::int32_t startColumn = 0;
  std::int32_t endLine = 0;
  std::int32_t endColumn = 0;

  bool operator==(const Range&) const = default;
};

/// One element. It lies in its tree's array, right before its descendants.
class Element {
 public:
  /// Steps from sibling to sibling.
  class Iterator {
   public:
    explicit Iterator(const Element* element) : element_(element) {}

    const Element& operator*() const { return *element_; }
    void operator++() { element_ += 1 + element_->descendantCount_; }
    bool operator==(const Iterator&) const = default;

   private:
    const Element* element_;
  };

  struct Children {
    std::span<const Element> descendants;

    Iterator begin() const { return Iterator(descendants.data()); }
    Iterator end() const { return Iterator(descendants.data() + descendants.size()); }
  };

  Element() = default;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  /// In lower case.
  std::string_view tag() const { return tag_; }

  /// In source order.
  std::span<const Attribute> attributes() const { return {attributes_, attributeCount_}; }

  /// `name` is in lower case.
  std::optional<std::string_view> find(std::string_view name) const {
    for (const Attribute& attribute : attributes()) {
      if (attribute.name == name) return attribute.value;
    }
    return std::nullopt;
  }
  bool has(std::string_view name) const { return find(name).has_value(); }
  /// Empty when there is no such attribute.
  std::string_view attribute(std::string_view name) const { return find(name).value_or(""); }

  /// The text of the element and its descendants, trimmed, with one space for each run of white
  /// space and around blocks and line breaks. Scripts and style sheets are not text.
  std::string_view text() const { return text_; }
  /// The same without the text of the child elements.
  std::string_view ownText() const { return ownText_; }

  /// Empty for an element that the parser made up; nothing for the wrapper of a fragment.
  std::optional<Range> startTag() const {
    return startTag_.startLine == 0 ? std::nullopt : std::optional(startTag_);
  }

  /// Whether no sibling element comes before it.
  bool isFirstChild() const { return isFirstChild_; }
  Children children() const { return {descendants()}; }
  /// In document order.
  std::span<const Element> descendants() const { return {this + 1, descendantCount_}; }

 private:
  friend class TreeBuilder;

  std::string_view tag_;
  const Attribute* attributes_ = nullptr;
  std::string_view text_;
  std::string_view ownText_;
  Range startTag_;
  std::uint32_t attributeCount_ = 0;
  std::uint32_t descendantCount_ : 31 = 0;
  bool isFirstChild_ : 1 = false;
};

}  // namespace htmltree
