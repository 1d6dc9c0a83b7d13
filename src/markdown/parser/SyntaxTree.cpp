#include "markdown/parser/SyntaxTree.h"

#include <algorithm>
#include <optional>

#include "json/Errors.h"
#include "process/CpuDeadline.h"

namespace vostrela::markdown {
namespace {

using namespace std::chrono_literals;

// Prose takes about 10 bytes for each of its own; a text of nothing but markup takes 200.
constexpr std::size_t kBaseBudget = std::size_t{1200} << 20;
constexpr std::size_t kBudgetPerByte = 16;
// cmark is quadratic on a few contrived texts. Prose takes a hundredth of this.
constexpr auto kBaseTime = 2s;
constexpr auto kTimePerByte = 1us;

/// The parse that runs on this thread, since cmark's hooks take no context.
struct Parse {
  memory::RecyclingArena* arena;
  process::CpuDeadline deadline;

  void tick() {
    if (deadline.hasPassed()) throw json::LimitError("the text takes too much time for its size");
  }
};

thread_local std::optional<Parse> running;

cmark_mem arena_hooks{
    [](std::size_t count, std::size_t size) {
      running->tick();
      return running->arena->allocateZeroed(count, size);
    },
    [](void* piece, std::size_t size) { return running->arena->reallocate(piece, size); },
    [](void* piece) { running->arena->release(piece); },
};

/// Line by line, because a blank one allocates nothing and yet visits every open list.
void feed(cmark_parser* parser, std::string_view text) {
  const auto is_line_end = [](char character) { return character == '\n' || character == '\r'; };
  while (!text.empty()) {
    const std::size_t end = std::ranges::find_if(text, is_line_end) - text.begin();
    const std::size_t size = std::min(end + 1, text.size());
    cmark_parser_feed(parser, text.data(), size);
    text.remove_prefix(size);
    running->tick();
  }
}

}  // namespace

SyntaxTree::SyntaxTree(std::string_view text)
    : arena_(std::make_unique<memory::RecyclingArena>(kBaseBudget + kBudgetPerByte * text.size())) {
  running = Parse{arena_.get(), process::CpuDeadline(kBaseTime + kTimePerByte * text.size())};
  try {
    cmark_parser* parser = cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, &arena_hooks);
    feed(parser, text);
    root_ = cmark_parser_finish(parser);
  } catch (const memory::BudgetError&) {
    // Unwinding through cmark loses nothing: all that it holds is in the arena.
    throw json::LimitError("the syntax tree needs too much memory");
  }
}

}  // namespace vostrela::markdown
