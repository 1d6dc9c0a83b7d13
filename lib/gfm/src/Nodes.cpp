/*
 * Parses Markdown with cmark-gfm, which is loaded at run time, and copies the resulting tree into
 * one flat vector. An Allowance has to exist before the parser does, since the allocator finds its
 * arena and deadline through a thread-local pointer. The text goes in by small pieces, and the
 * finished tree is flattened while the arena still lives. Nodes own their literals, so the result
 * outlasts the arena.
 */
#include "gfm/Nodes.h"

#include <cmark-gfm-core-extensions.h>

#include <chrono>

#include "dynlib/Library.h"
#include "errors/Errors.h"
#include "memory/Arena.h"

namespace gfm {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMemoryBudget = std::size_t{256} << 20;
constexpr std::chrono::seconds kTimeBudget{10};
// The clock is read after each piece: 150 bytes go in as 64, 64 and 22.
constexpr std::size_t kPieceSize = 64;

// It has the same symbols as cmark, so it cannot be linked beside it.
struct Libgfm : dynlib::Library {
  // The symbol members are initialized after the base has opened the library and before this body
  // runs, so the call below already has its pointer.
  Libgfm() : Library("libcmark-gfm-extensions.so." GFM_VERSION) {
    cmark_gfm_core_extensions_ensure_registered();
  }

  DYNLIB_SYMBOL(cmark_find_syntax_extension);
  DYNLIB_SYMBOL(cmark_gfm_core_extensions_ensure_registered);
  DYNLIB_SYMBOL(cmark_iter_get_node);
  DYNLIB_SYMBOL(cmark_iter_new);
  DYNLIB_SYMBOL(cmark_iter_next);
  DYNLIB_SYMBOL(cmark_node_first_child);
  DYNLIB_SYMBOL(cmark_node_get_heading_level);
  DYNLIB_SYMBOL(cmark_node_get_literal);
  DYNLIB_SYMBOL(cmark_node_get_type);
  DYNLIB_SYMBOL(cmark_node_get_type_string);
  DYNLIB_SYMBOL(cmark_parser_attach_syntax_extension);
  DYNLIB_SYMBOL(cmark_parser_feed);
  DYNLIB_SYMBOL(cmark_parser_finish);
  DYNLIB_SYMBOL(cmark_parser_new_with_mem);
};

const Libgfm& lib() { return dynlib::open<Libgfm>(); }

/// The memory and the time of this thread's parse. Short rows are filled up to a table's width,
/// and several constructs take quadratic time. The allocator leaves such a parse by throwing,
/// which is safe because all that the library holds is in the arena.
class Allowance {
 public:
  Allowance() { current_ = this; }
  ~Allowance() { current_ = nullptr; }

  cmark_mem* allocator() { return &allocator_; }

  void checkTime() const {
    if (Clock::now() > deadline_) throw errors::IoError("the text takes too long to parse");
  }

 private:
  static memory::Arena& arena() {
    // Reads the clock on the 16th, 32nd, 48th request and so on, which also bounds long work
    // inside a single library call.
    if (++current_->requests_ % 16 == 0) current_->checkTime();
    return current_->arena_;
  }

  // The functions in cmark_mem receive no user pointer, so they find their allowance here. A
  // thread can have only one at a time.
  static inline thread_local Allowance* current_ = nullptr;

  memory::Arena arena_{kMemoryBudget};
  // Counts from construction, so opening the library on first use is part of the ten seconds.
  Clock::time_point deadline_ = Clock::now() + kTimeBudget;
  std::size_t requests_ = 0;
  cmark_mem allocator_{
      [](std::size_t count, std::size_t size) { return arena().allocateZeroed(count, size); },
      [](void* piece, std::size_t size) { return arena().reallocate(piece, size); }, [](void*) {}};
};

Kind kind_of(cmark_node* node) {
  switch (lib().cmark_node_get_type(node)) {
    case CMARK_NODE_HEADING: return Kind::Heading;
    case CMARK_NODE_PARAGRAPH: return Kind::Paragraph;
    case CMARK_NODE_CODE_BLOCK: return Kind::CodeBlock;
    case CMARK_NODE_TEXT: return Kind::Text;
    case CMARK_NODE_CODE: return Kind::Code;
    case CMARK_NODE_SOFTBREAK: return Kind::SoftBreak;
    case CMARK_NODE_LINEBREAK: return Kind::LineBreak;
    default: break;
  }
  // An extension's types get their numbers at run time.
  const std::string_view type = lib().cmark_node_get_type_string(node);
  if (type == "table") return Kind::Table;
  // A header row becomes a plain TableRow; its kind does not set it apart.
  if (type == "table_header" || type == "table_row") return Kind::TableRow;
  return type == "table_cell" ? Kind::TableCell : Kind::Other;
}

Node make_node(cmark_node* source) {
  Node node{kind_of(source), lib().cmark_node_get_heading_level(source)};
  if (node.kind == Kind::Text || node.kind == Kind::Code || node.kind == Kind::CodeBlock) {
    node.literal = lib().cmark_node_get_literal(source);
  }
  return node;
}

std::vector<Node> flatten(cmark_node* document) {
  std::vector<Node> nodes;
  // Indexes of the entered nodes that have children and are not yet left. Pointers would dangle
  // when the vector grows.
  std::vector<std::size_t> open;
  cmark_iter* walk = lib().cmark_iter_new(document);
  for (cmark_event_type event; (event = lib().cmark_iter_next(walk)) != CMARK_EVENT_DONE;) {
    cmark_node* node = lib().cmark_iter_get_node(walk);
    // The walk also reports an exit for an empty container but none for a leaf such as text.
    // Testing for children on both events keeps each push paired with one pop.
    const bool has_children = lib().cmark_node_first_child(node) != nullptr;
    if (event == CMARK_EVENT_ENTER) {
      if (has_children) open.push_back(nodes.size());
      nodes.push_back(make_node(node));
    } else if (has_children) {
      // With a document at 0, a heading at 1 and its text at 2, leaving the heading gives 3 - 1 -
      // 1 = 1 and leaving the document 3 - 0 - 1 = 2.
      nodes[open.back()].descendantCount = nodes.size() - open.back() - 1;
      open.pop_back();
    }
  }
  return nodes;
}

}  // namespace

// Jumps over each child's descendants. This works only on a node that still lies in its list, not
// on a copy.
std::vector<const Node*> Node::children() const {
  std::vector<const Node*> children;
  const Node* last = this + descendantCount;
  for (const Node* child = this + 1; child <= last; child += child->descendantCount + 1) {
    children.push_back(child);
  }
  return children;
}

// The handler covers the whole body, so the allowance is already destroyed when it runs.
std::vector<Node> parse(std::string_view text) try {
  Allowance allowance;
  cmark_parser* parser = lib().cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, allowance.allocator());
  lib().cmark_parser_attach_syntax_extension(parser, lib().cmark_find_syntax_extension("table"));
  for (std::size_t offset = 0; offset < text.size(); offset += kPieceSize) {
    const std::string_view piece = text.substr(offset, kPieceSize);
    lib().cmark_parser_feed(parser, piece.data(), piece.size());
    allowance.checkTime();
  }
  return flatten(lib().cmark_parser_finish(parser));
} catch (const memory::BudgetError&) {
  throw errors::IoError("the text takes too much memory to parse");
}

}  // namespace gfm
