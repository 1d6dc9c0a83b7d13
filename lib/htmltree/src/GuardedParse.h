#pragma once

#include <gumbo.h>

#include <string_view>

#include "memory/Arena.h"
#include "process/CpuDeadline.h"

namespace htmltree {

/// Throws the failure of a tree that is deeper than kMaxDepth.
[[noreturn]] void fail_too_deep();

/// One run of gumbo, which hostile markup can make abort, overflow the stack or run away. The hooks
/// throw IoError through it instead; all its memory is in the arena, so nothing is left behind.
class GuardedParse {
 public:
  /// A NUL must follow a text that may end in a character reference: gumbo looks one byte past it.
  explicit GuardedParse(std::string_view text);

  const GumboNode& root() const { return *output_->root; }

 private:
  friend struct Hooks;

  void tick();

  memory::Arena arena_;
  process::CpuDeadline deadline_;
  const char* textEnd_;
  const char* stackBase_;
  GumboOptions options_ = kGumboDefaultOptions;
  const GumboVector* openElements_ = nullptr;
  const GumboOutput* output_ = nullptr;
};

}  // namespace htmltree
