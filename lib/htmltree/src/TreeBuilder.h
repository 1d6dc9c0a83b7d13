#pragma once

#include <gumbo.h>

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "TextRun.h"
#include "htmltree/Element.h"
#include "memory/Arena.h"
#include "text/TextCursor.h"

namespace htmltree {

/// Copies gumbo's tree into one array of elements, which takes a fraction of its memory. The text
/// of the whole tree is written once, and each element's is a slice of it.
class TreeBuilder {
 public:
  /// `source` is the part of `parsed` that positions count in.
  TreeBuilder(memory::Arena& arena, std::string_view parsed, std::string_view source)
      : arena_(arena), source_(source), wrapperSize_(source.data() - parsed.data()) {}

  /// Throws IoError for a tree that is deeper than kMaxDepth.
  std::span<const Element> build(const GumboNode& root);

 private:
  /// Byte offsets in the source.
  struct Place {
    std::size_t start;
    std::size_t end;
    Element* element;
  };

  void measure(const GumboNode& node, std::size_t depth);
  void add(const GumboNode& node, bool is_first_child);
  const Attribute* copyAttributes(const GumboVector& attributes);
  std::string_view copyName(const GumboAttribute& attribute);
  std::string_view collectOwnText(const GumboElement& element);
  void notePlace(const GumboNode& node, Element& element);
  void resolveStragglers();
  static void resolve(const Place& place, text::TextCursor& cursor);
  std::string_view keep(std::string_view text);

  memory::Arena& arena_;
  std::string_view source_;
  std::size_t wrapperSize_;
  std::size_t elementCount_ = 0;
  std::size_t textSize_ = 0;
  Element* next_ = nullptr;
  TextRun text_{nullptr};
  text::TextCursor cursor_{source_};
  std::size_t reached_ = 0;
  /// Repairs move and copy elements to behind the cursor, which only goes forward.
  std::vector<Place> stragglers_;
};

}  // namespace htmltree
