#include "markdown/parser/SyntaxTree.h"

#include "json/Errors.h"

namespace vostrela::markdown {
namespace {

// Prose takes about 10 bytes for each of its own; a text of nothing but markup takes 200.
constexpr std::size_t kBaseBudget = std::size_t{1200} << 20;
constexpr std::size_t kBudgetPerByte = 16;

// cmark's hooks take no context.
thread_local memory::RecyclingArena* current_arena = nullptr;

cmark_mem arena_hooks{
    [](std::size_t count, std::size_t size) { return current_arena->allocateZeroed(count, size); },
    [](void* piece, std::size_t size) { return current_arena->reallocate(piece, size); },
    [](void* piece) { current_arena->release(piece); },
};

}  // namespace

SyntaxTree::SyntaxTree(std::string_view text)
    : arena_(std::make_unique<memory::RecyclingArena>(kBaseBudget + kBudgetPerByte * text.size())) {
  current_arena = arena_.get();
  try {
    cmark_parser* parser = cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, &arena_hooks);
    cmark_parser_feed(parser, text.data(), text.size());
    root_ = cmark_parser_finish(parser);
  } catch (const memory::BudgetError&) {
    // Unwinding through cmark loses nothing: all that it holds is in the arena.
    throw json::LimitError("the syntax tree needs too much memory");
  }
}

}  // namespace vostrela::markdown
