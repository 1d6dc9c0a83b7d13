#pragma once

#include <gumbo.h>

#include <chrono>
#include <cstddef>
#include <string_view>

#include "memory/Arena.h"

namespace htmltree {

/// Throws the failure of a tree that is deeper than kMaxDepth.
[[noreturn]] void fail_too_deep();

/// One run of gumbo, which hostile markup can make abort, overflow the stack or run away. The hooks
/// throw IoError through it instead; all its memory is in the arena, so nothing is left behind.
class GuardedParse {
 public:
  /// A NUL must follow `text`: gumbo can read one byte too far.
  explicit GuardedParse(std::string_view text);

  const GumboNode& root() const { return *output_->root; }

 private:
  friend struct Hooks;

  void tick();

  memory::Arena arena_;
  std::chrono::nanoseconds deadline_;
  std::size_t ticks_ = 0;
  const char* textEnd_;
  const char* stackBase_;
  GumboOptions options_ = kGumboDefaultOptions;
  const GumboVector* openElements_ = nullptr;
  const GumboOutput* output_ = nullptr;
};

}  // namespace htmltree
